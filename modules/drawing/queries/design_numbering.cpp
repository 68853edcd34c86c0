/*
 * Writes the depth of the hierarchy below each device type into its attributes, and gives devices
 * date stamps that tell them apart. Depths are worked out from the bottom up, once for each type.
 * For the stamps, a scan first collects what the devices have, and those without a stamp of their
 * own then get a new one. The design remembers the last stamp given, so the next one is higher.
 */
#include "modules/drawing/queries/design_numbering.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/util/date_time.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/queries/scan_filter.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoDepthField = 9218;
constexpr ErrorCode kErrStampScanFailed = 13572;

constexpr int64_t kStampEpochOffset = 2082758400;  // Stamps count from 1904, the clock from 1970.
// Sixteen digits fit in an int64_t, so a longer text cannot overflow the number.
constexpr size_t kMaxStampDigits = 16;

class DepthNumbering {
public:
    DepthNumbering(const FieldDef& field, FieldNumber limitField)
        : field_(field), limitField_(limitField) {}

    // A circuit whose devices are all leaves has depth 1, and one that contains a device with such
    // a circuit has depth 2.
    int DepthOf(const CircuitRec& circuit) {
        int deepest = 0;
        for (const DeviceRec& device : DevicesOf(*circuit.source)) {
            deepest = std::max(deepest, DepthOf(device));
        }
        return deepest + 1;
    }

private:
    int DepthOf(const DeviceRec& device) {
        // The type is entered with 0 before its circuit is explored, so a type that contains
        // itself finds that 0 and the recursion ends.
        const auto [known, isNew] = depths_.emplace(device.type, 0);
        if (!isNew) return known->second;

        const CircuitRec* inner = device.subCircuit ? device.subCircuit : device.type->subCircuit;
        const int depth = inner && !IsLeaf(device, limitField_) ? DepthOf(*inner) : 0;
        AttrList& list = device.type->attributes;
        if (depth > 0) {
            AttrListSetByName(list, field_.name, std::to_string(depth), field_.flags);
        } else {
            // A type with nothing below it loses the attribute, so no depth from an earlier run
            // remains.
            AttrListRemoveByName(list, field_.name);
        }
        // Looked up afresh, since the recursion may have added types and so made the iterator
        // above invalid.
        return depths_[device.type] = depth;
    }

    const FieldDef& field_;
    const FieldNumber limitField_;
    std::unordered_map<const DevTypeRec*, int> depths_;
};

// 0 if there is none.
int64_t ReadStamp(const Record& object, FieldNumber field) {
    const std::string_view text = AttrGetObjValueByNum(object, field).substr(0, kMaxStampDigits);
    int64_t stamp = 0;
    // Reading stops at the first character that is not a digit, so "12ab" gives 12. A text without
    // a leading number leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), stamp);
    return stamp;
}

}  // namespace

bool UpdateDepthAttributes(CircuitRec& circuit, FieldNumber limitField) {
    const FieldDef* field = AttrGetObjFieldDef(circuit, kFieldDepth);
    if (!field) {
        ErrorSet(kErrNoDepthField, &circuit);
        return false;
    }
    DepthNumbering(*field, limitField).DepthOf(circuit);
    return true;
}

void StampDevice(AnyDevice& device) {
    CircuitRec* design = ObjectDesign(&device);
    if (!design || Settings().noDateStamp || IsNonPartDevice(&device)) return;

    // If the last stamp is 500 and the clock gives 480, the new one is 501. Devices stamped within
    // one second thus still differ.
    const std::string stamp = std::to_string(
        std::max(ReadStamp(*design, kFieldDateStampLast) + 1, UTLTIMEGET() + kStampEpochOffset));
    AttrSetObjValueQuiet(device, kFieldDateStampKzd, stamp);
    AttrSetObjValueQuiet(*design, kFieldDateStampLast, stamp);
    AttrSetObjValueQuiet(*design, kFieldDateStampOs, {});
}

bool ScanCctDateStamps(CircuitRec& circuit, const ScanOptions& options) {
    struct Stamped {
        AnyDevice* device;
        int64_t stamp;
    };
    std::vector<Stamped> devices;
    std::unordered_map<int64_t, int> uses;
    // Nothing is stamped until the scan is over, as the uses of a stamp are known only then.
    const bool scanned = SxmScanObjects(&circuit, ScanKind::Devices, options, [&](Record& device) {
        devices.push_back({device.as<AnyDevice>(), ReadStamp(device, kFieldDateStampKzd)});
        ++uses[devices.back().stamp];
        return true;
    });
    if (!scanned) {
        ErrorSet(kErrStampScanFailed, &circuit);
        return false;
    }

    for (const auto& [device, stamp] : devices) {
        // Every holder of a repeated stamp gets a new one, the first included: of 700, 700 and 900
        // only 900 stays. Only devices within the scan's options are compared.
        if (stamp == 0 || uses[stamp] > 1) StampDevice(*device);
    }
    return true;
}

}  // namespace drawing
