/*
 * Works out what a circuit holds by walking its lists of devices, signals, pictures and texts.
 * ObjectInFilter is the shared test of page and flags behind both GetPageFrame and
 * CircuitMemorySize. The memory count calls itself through DeviceSize for sub-circuits.
 * GetPageFrame relies on the areas stored in the records, which RefreshObjectGeometry brings up to
 * date for a signal or device.
 */
#include "modules/drawing/selection/contents.h"

#include <unordered_set>

#include "core/containers/ram_array.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoCurrentPage = 4609;
constexpr ErrorCode kErrFrameOfInstance = 4630;
constexpr ErrorCode kErrFilterKind = 4688;

// All and NoDecoration pass here whatever the flags are; decoration concerns pictures and texts
// and is tested in ObjectInFilter.
template <typename Flag>
bool FlagsPass(Flags<Flag> flags, ObjectFilter filter) {
    if (filter == ObjectFilter::Selected) return flags.Has(Flag::Selected);
    return filter != ObjectFilter::Changed || flags.Has(Flag::Changed);
}

size_t DeviceSize(const AnyDevice& device) {
    size_t size = AttrListSize(device.attributes);
    if (device.model) size += device.model->RAMGETTYPESIZE();
    if (device.subCircuit) {
        // A sub-circuit counts in full, whatever filter chose the device, but without its device
        // types. The recursion relies on no circuit containing itself.
        size +=
            static_cast<size_t>(CircuitMemorySize(*device.subCircuit, ObjectFilter::All, false));
    }
    return size;
}

size_t TypeSize(const DeviceRec& device) {
    const DevTypeRec& type = *device.type;
    size_t size =
        sizeof type + type.pins.size() * sizeof(TypePinRec) + AttrListSize(type.attributes);
    if (const PicPicture* symbol = GetTypeSymbol(device)) size += symbol->PICSIZE();
    if (type.dataBlock) size += type.dataBlock->RAMGETTYPESIZE();
    return size;
}

}  // namespace

bool ObjectInFilter(const Record& object, ObjectFilter filter, int page) {
    const auto* item = object.as<MiscItem>();
    // Other kinds of record are accepted for kAllPages and refused for a single page. Any call but
    // All with kAllPages also sets an error, even where the answer is true.
    if (!object.as<SignalRec>() && !object.as<DeviceRec>() && !item) {
        if (filter != ObjectFilter::All || page != kAllPages) ErrorSet(kErrFilterKind, &object);
        return page == kAllPages;
    }
    if (page != kAllPages && ObjectPageNumber(&object) != page) return false;
    if (const auto* signal = object.as<SignalRec>()) return FlagsPass(signal->flags, filter);
    if (const auto* device = object.as<DeviceRec>()) return FlagsPass(device->flags, filter);
    // Border items are the decoration. For this filter the selected and changed flags play no
    // part.
    return filter == ObjectFilter::NoDecoration ? !item->flags.Has(MiscFlag::BorderItem)
                                                : FlagsPass(item->flags, filter);
}

LRCT GetPageFrame(CircuitRec& circuit, int page, ObjectFilter filter) {
    if (page == kCurrentPage) page = circuit.currentPage;
    // If the code is still kCurrentPage after the replacement, the circuit has no current page.
    if (circuit.IsInstance() || page == kCurrentPage) {
        ErrorSet(circuit.IsInstance() ? kErrFrameOfInstance : kErrNoCurrentPage, &circuit);
        return {};
    }
    LRCT frame;
    // Hidden objects add nothing, whichever filter is asked for.
    const auto add = [&](const Record& object, bool hidden, const LRCT& area) {
        if (!hidden && ObjectInFilter(object, filter, page)) frame = UTLRECTUNION(frame, area);
    };
    for (const DeviceRec& device : DevicesOf(circuit)) {
        add(device, device.flags.Has(DeviceFlag::Hidden), device.extent);
    }
    for (const SignalRec& signal : SignalsOf(circuit)) {
        // A signal without segments has nothing drawn, so its stored frame is left out.
        add(signal, signal.flags.Has(SignalFlag::Hidden) || !signal.segments, signal.frame);
    }
    for (const MiscPictRec& picture : PicturesOf(circuit)) {
        add(picture, picture.flags.Has(MiscFlag::Hidden), picture.frame);
    }
    for (const MiscTextRec& text : TextsOf(circuit)) {
        add(text, text.flags.Has(MiscFlag::Hidden), text.frame);
    }
    // A page without matching objects also passes through here and gives the empty frame grown by
    // a grid step, unlike the plain empty one returned after an error.
    return frame.Grown(kGridStep);
}

int64_t CircuitMemorySize(CircuitRec& circuit, ObjectFilter filter, bool withTypes) {
    const auto taken = [filter](const Record& object) {
        return ObjectInFilter(object, filter, kAllPages);
    };
    // The circuit record and its instance data count under any filter, so the result is above zero
    // even when no object matches.
    size_t size = sizeof circuit + circuit.instanceSignals.size() * sizeof(InstanceSignalRec);
    for (const auto& instance : circuit.instanceDevices) {
        // Slots of the instance list can be empty.
        if (instance) size += sizeof *instance + instance->pins.size() * sizeof(InstancePinRec);
    }

    std::unordered_set<const DevTypeRec*> types;
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (!taken(device)) continue;
        // A pin counts as its record plus one pointer to it.
        size += sizeof device + device.pins.size() * (sizeof(PinRec) + sizeof(void*));
        size += DeviceSize(device);
        // Devices share types, so the set lets a type count once: ten devices of one type add its
        // size a single time.
        if (withTypes && types.insert(device.type).second) size += TypeSize(device);
    }
    for (const SignalRec& signal : SignalsOf(circuit)) {
        if (!taken(signal)) continue;
        size += sizeof signal + AttrListSize(signal.attributes);
        for (const SegmentNode& entry : SegmentsOf(signal)) {
            // Pin stubs belong to devices and are counted there with the pins; adding them here
            // would count them twice.
            if (!IsPinStub(entry)) size += sizeof entry;
        }
    }
    for (const MiscTextRec& text : TextsOf(circuit)) {
        if (taken(text)) size += sizeof text + text.text.size();
    }
    for (const MiscPictRec& item : PicturesOf(circuit)) {
        if (taken(item)) size += sizeof item + (item.picture ? item.picture->PICSIZE() : 0);
    }
    return static_cast<int64_t>(size);
}

// Any record makes the circuit non-empty, hidden ones included, and so does instance data without
// a single drawn object.
bool CircuitIsEmpty(const CircuitRec& circuit) {
    return !circuit.firstDevice && !circuit.firstSignal && !circuit.firstText &&
           !circuit.firstPicture && circuit.instanceDevices.empty() &&
           circuit.instanceSignals.empty();
}

// An instance answers false whatever its flags say, and so does a call with both requests switched
// off.
bool CircuitNeedsSave(const CircuitRec& circuit, bool whenChanged, bool whenMarked) {
    return !circuit.IsInstance() &&
           ((whenChanged && circuit.flags.Has(CircuitFlag::NeedsSave)) ||
            (whenMarked && circuit.flags.Has(CircuitFlag::InstanceNeedsSave)));
}

// Records of other kinds are left alone without an error. A signal must belong to a circuit, while
// a pin may lack a device and then just has its number placed.
void RefreshObjectGeometry(Record& object, bool withDevice) {
    if (auto* signal = object.as<SignalRec>()) {
        RebuildSignalSegments(*signal->circuit, *signal);
    } else if (auto* device = object.as<DeviceRec>()) {
        UpdateDeviceExtent(*device);
    } else if (auto* pin = object.as<PinRec>()) {
        PlacePinNumberText(*pin);
        if (withDevice && pin->device) UpdateDeviceExtent(*pin->device);
    }
}

}  // namespace drawing
