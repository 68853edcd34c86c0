// SxmSetObjInfo: the information items that can be changed.
#include "core/containers/ram_array.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/replace_type.h"
#include "modules/drawing/queries/unsupported.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/types/definitions.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoDesignForPackageName = 9236;

using namespace info;

// Failed ends the call quietly, while the last two are also reported to the user as unsupported,
// one with the item's code and one with the object's kind.
enum class Outcome { Done, Failed, NoSuchItem, NoSuchKind };

Outcome DoneIf(bool succeeded) { return succeeded ? Outcome::Done : Outcome::Failed; }

// The cast converts to the field's own type, so one template serves numbers, enums and text.
// Checks of the value belong in the caller, before this.
template <typename Field, typename Value>
Outcome Store(Field& field, const Value& value) {
    field = static_cast<Field>(value);
    return Outcome::Done;
}

template <typename Flag>
Outcome StoreFlag(Flags<Flag>& flags, Flag flag, bool on) {
    flags.Set(flag, on);
    return Outcome::Done;
}

// The old object is not freed: the caller has it from the matching get.
template <typename T>
Outcome HandOver(Owned<T>& slot, T* object) {
    // Plain assignment would delete the old object. Releasing it first leaves it alive, and the
    // slot then owns the new one.
    slot.release();
    slot = std::unique_ptr<T>(object);
    return Outcome::Done;
}

Outcome SetFollowsType(const Record& object, FieldNumber field, bool follows) {
    // Without an entry for the field there is nothing to flag, and that counts as done.
    AttrEntry* entry = AttrFindEntryByNum(*AttrObjListSlot(object), field);
    return entry ? StoreFlag(entry->flags, AttrFlag::FollowsType, follows) : Outcome::Done;
}

// Applies one item to one object. Set picks a setter by the kind of record, and the setter asks
// Given for one key after another until one matches the item. If none does, the answer is
// NoSuchItem. Where a record can be an instance, the setter decides for each item whether the
// value belongs to the instance or to the definition behind it.
class InfoSetter {
public:
    InfoSetter(const InfoSet& item, RedrawMode redraw) : item_(item), redraw_(redraw) {}

    // Rebuilding a device replaces its record.
    Outcome Set(Record*& object) const {
        // A null object stands for the module itself.
        if (!object) return SetModule();
        // Marked before the change, while the pointer still leads to the record that was given; a
        // rebuild may delete it.
        MarkChange(*object);
        if (auto* signal = object->as<AnySignal>()) return SetSignal(*signal);
        if (object->as<AnyDevice>()) return SetDevice(object);
        if (auto* circuit = object->as<CircuitRec>()) return SetCircuit(*circuit);
        if (auto* page = object->as<PageRec>()) return SetPage(*page);
        if (auto* type = object->as<DevTypeRec>()) return SetType(*type);
        if (auto* typePin = object->as<TypePinRec>()) return SetTypePin(*typePin);
        if (auto* pin = object->as<PinRec>()) return SetPin(*pin);
        if (auto* instancePin = object->as<InstancePinRec>()) return SetInstancePin(*instancePin);
        return Outcome::NoSuchKind;
    }

private:
    // The new value, if this is the item being set.
    template <typename T>
    const T* Given(InfoKey<T> key) const {
        // A result other than null means that the item matches, not that its value is true.
        // Callers must test the pointer first and then read the value, which may be false or null.
        // The pointer leads into the item, so it is good for as long as the item lives.
        return item_.Code() == key.code ? &item_.Value(key) : nullptr;
    }

    void MarkChange(const Record& object) const {
        // A report sets the first two, and neither it nor a selection is an edit.
        if (Given(kRefCon) || Given(kRefConLock) || Given(kSelected) || object.as<PinRec>()) return;
        // A page knows its circuit directly; for other objects it is looked up. An object in no
        // circuit marks nothing.
        const auto* page = object.as<PageRec>();
        CircuitRec* circuit = page ? page->circuit : ObjectCircuit(&object);
        if (!circuit) return;
        // A change made in an instance is marked as instance data, so it is told apart from one to
        // the definition.
        MarkDesignChanged(
            *circuit, circuit->IsInstance() ? ChangeLevel::InstanceData : ChangeLevel::Definition);
    }

    Outcome SetModule() const {
        const CursorMode* tool = Given(kTool);
        if (!tool) return Outcome::NoSuchItem;
        SetToolMode(*tool);
        CircuitRec* active = Designs().activeCircuit;
        // Choosing a tool other than Point drops the selection on the active circuit's current
        // page.
        if (active && *tool != CursorMode::Point) {
            ClearSelection(*active, kCurrentPage, RedrawMode::Invalidate);
        }
        return Outcome::Done;
    }

    // The plain name goes to the definition, which its instances share, and the instance name to
    // the object itself. The two "follows type" flags are split in the same way.
    Outcome SetNames(Record& object, Record& source) const {
        if (auto* name = Given(kName)) return SetName(source, kFieldName, *name);
        if (auto* name = Given(kInstName)) return SetName(object, kFieldInstName, *name);
        if (auto* on = Given(kNameFollowsType)) return SetFollowsType(source, kFieldName, *on);
        if (auto* on = Given(kInstNameFollowsType)) {
            return SetFollowsType(object, kFieldInstName, *on);
        }
        return Outcome::NoSuchItem;
    }

    static Outcome SetName(Record& object, FieldNumber field, std::string_view name) {
        // The name is cut to the longest length allowed; substr leaves a shorter one whole.
        return DoneIf(AttrSetObjValueKeepVis(object, field, name.substr(0, kMaxNameLength)));
    }

    Outcome SetSignal(AnySignal& signal) const {
        SignalRec& source = signal.Source();
        // The refCon belongs to the record given, so two instances of one signal can hold
        // different values. Token, report flag and selection go to the shared definition.
        if (auto* value = Given(kRefCon)) return Store(signal.refCon, *value);
        if (auto* token = Given(kToken)) return Store(source.token, *token);
        if (auto* on = Given(kOmitFromReports)) {
            return StoreFlag(source.flags, SignalFlag::OmitFromReports, *on);
        }
        if (auto* on = Given(kSelected)) {
            SelectSignal(source, *on, redraw_);
            return Outcome::Done;
        }
        return SetNames(signal, source);
    }

    Outcome SetDevice(Record*& object) const {
        AnyDevice& device = *object->as<AnyDevice>();
        DeviceRec& source = device.Source();
        if (auto* value = Given(kRefCon)) return Store(device.refCon, *value);
        if (auto* model = Given(kModel)) return HandOver(device.model, *model);
        if (auto* token = Given(kToken)) return Store(source.token, *token);
        if (auto* on = Given(kOmitFromReports)) {
            return StoreFlag(source.flags, DeviceFlag::OmitFromReports, *on);
        }
        if (auto* on = Given(kSelected)) {
            SelectDevice(source, *on, redraw_);
            return Outcome::Done;
        }
        if (auto* name = Given(kPackageName)) {
            const CircuitRec* design = device.circuit ? device.circuit->design : nullptr;
            // The error is recorded, but the item counts as done, so the items after it are still
            // applied.
            if (!design) {
                ErrorSet(kErrNoDesignForPackageName, &device);
                return Outcome::Done;
            }
            // In a flat design the package name is the definition's name. Otherwise it is kept as
            // the instance name, so that instances of one definition can differ.
            const bool flat = design->designFlags.Has(DesignFlag::Flat);
            return flat ? SetName(source, kFieldName, *name)
                        : SetName(device, kFieldInstName, *name);
        }
        // With kType the pins of both types must lie alike and the record stays. With
        // kRebuildAsType the device is deleted and added anew.
        if (auto* type = Given(kType)) return Retype(object, *type, false);
        if (auto* type = Given(kRebuildAsType)) return Retype(object, *type, true);
        return SetNames(device, source);
    }

    Outcome Retype(Record*& object, DevTypeRec* type, bool rebuild) const {
        if (!type) return Outcome::Failed;
        // The definition device is replaced even if an instance was given, and object then points
        // to the result, or is null after a failure. The option newSubCircuit keeps its default of
        // true, so the old sub-circuit is not carried over.
        object = ReplaceDeviceType(*SourceDeviceOf(object), *type,
                                   {.rebuild = rebuild, .redraw = redraw_});
        return DoneIf(object != nullptr);
    }

    Outcome SetCircuit(CircuitRec& circuit) const {
        CircuitRec& design = *circuit.design;
        // The modes exclude one another: choosing one clears the mode flags and then sets its own.
        // Physical mode is the state with none of them set. A value of false changes nothing, so a
        // mode is left by choosing another. Setting kPureMode on a flat design, for example,
        // removes Flat and adds PureHierarchy.
        const auto chooseMode = [&](bool chosen, DesignFlags mode) {
            if (chosen) design.designFlags = design.designFlags.Without(kHierarchyModeFlags) | mode;
            return Outcome::Done;
        };
        if (auto* on = Given(kFlatMode)) return chooseMode(*on, DesignFlag::Flat);
        if (auto* on = Given(kPureMode)) return chooseMode(*on, DesignFlag::PureHierarchy);
        if (auto* on = Given(kPhysicalMode)) return chooseMode(*on, {});
        // For a circuit the token is its revision, the number that ReplaceDeviceType compares
        // before it lets a device keep its sub-circuit.
        if (auto* revision = Given(kToken)) return Store(circuit.revision, *revision);
        if (auto* on = Given(kLoadSubCircuits)) {
            return StoreFlag(design.designFlags, DesignFlag::LoadSubCircuits, *on);
        }
        if (auto* on = Given(kRefConLock)) {
            // Locking twice is reported, but the flag is set all the same. It is a flag and not a
            // count, so a single unlock releases it.
            if (*on && design.flags.Has(CircuitFlag::RefConLocked)) {
                ReportUnsupported(0, res::kRefConsLocked);
            }
            return StoreFlag(design.flags, CircuitFlag::RefConLocked, *on);
        }
        if (auto* on = Given(kPackaging)) {
            SetAutoPackaging(circuit, *on);
            return Outcome::Done;
        }
        // Nothing is left to do for kNeedsSave: MarkChange has already marked the design before
        // this setter was called.
        return Given(kNeedsSave) ? Outcome::Done : Outcome::NoSuchItem;
    }

    Outcome SetPage(PageRec& page) const {
        if (auto* rect = Given(kSheet)) return Store(page.sheet, *rect);
        if (auto* rect = Given(kVisibleArea)) return Store(page.visibleArea, *rect);
        if (auto* count = Given(kZoneSubdivisions)) return Store(page.zoneSubdivisions, *count);
        if (auto* point = Given(kZoneOrigin)) return Store(page.zoneOrigin, *point);
        if (auto* point = Given(kZoneStep)) return Store(page.zoneStep, *point);
        if (auto* point = Given(kLabelCell)) return Store(page.labelCell, *point);
        if (auto* on = Given(kZoneLabelsSwapped)) {
            return StoreFlag(page.flags, PageFlag::ZoneLabelsSwapped, *on);
        }
        if (auto* title = Given(kName)) {
            // Titles have a length limit of their own, apart from the one for names.
            return Store(page.title, title->substr(0, kMaxPageTitleLength));
        }
        if (auto* turn = Given(kOrientation)) {
            return IsDeviceOrientation(*turn) ? Store(page.orientation, *turn) : Outcome::Failed;
        }
        // These two are accepted without effect, so a caller that sets them is not told that they
        // are unsupported.
        const bool ignored = Given(kOutlineFromPrinter) || Given(kSheetGrows);
        return ignored ? Outcome::Done : Outcome::NoSuchItem;
    }

    Outcome SetType(DevTypeRec& type) const {
        if (auto* bits = Given(kFlags)) {
            // Only the low 16 bits of the value are used.
            return Store(type.flags, TypeFlags::FromBits(static_cast<uint16_t>(*bits)));
        }
        if (auto* function = Given(kFunction)) return Store(type.function, *function);
        if (auto* count = Given(kInputCount)) return Store(type.inputCount, *count);
        if (auto* count = Given(kOutputCount)) return Store(type.outputCount, *count);
        if (auto* params = Given(kParams)) return Store(type.defaultParams, *params);
        if (auto* stamp = Given(kStamp)) return Store(type.stamp, *stamp);
        if (auto* circuit = Given(kSubCircuit)) return DoneIf(TypeSetSubCircuit(type, *circuit));
        if (auto* file = Given(kInternalFile)) {
            // The files are swapped, so the caller is left holding the type's former file. A null
            // pointer fails and leaves the type as it was.
            if (*file) std::swap(type.internalFile, **file);
            return DoneIf(*file != nullptr);
        }
        if (auto* block = Given(kDataBlock)) return HandOver(type.dataBlock, *block);
        return Outcome::NoSuchItem;
    }

    Outcome SetTypePin(TypePinRec& pin) const {
        if (auto* bits = Given(kFlags)) {
            return Store(pin.flags, TypePinFlags::FromBits(static_cast<uint16_t>(*bits)));
        }
        if (auto* on = Given(kIsInverted)) return StoreFlag(pin.flags, TypePinFlag::Inverted, *on);
        if (auto* type = Given(kPinType)) {
            // The range test depends on the order of PinType, with Input first and NoConnect last.
            // A value outside it fails and is not stored.
            const bool known = *type >= PinType::Input && *type <= PinType::NoConnect;
            return known ? Store(pin.pinType, *type) : Outcome::Failed;
        }
        return Outcome::NoSuchItem;
    }

    Outcome SetPin(PinRec& pin) const {
        if (auto* on = Given(kSelected)) {
            SelectPin(pin, *on, redraw_);
        } else if (auto* number = Given(kPinNumber)) {
            // Notification is asked for here, while ReplaceDeviceType leaves it off and makes the
            // call itself after restoring the attributes.
            SetPinNumberText(pin, *number, {.notify = true, .mode = redraw_});
        } else {
            return Outcome::NoSuchItem;
        }
        return Outcome::Done;
    }

    Outcome SetInstancePin(InstancePinRec& pin) const {
        // An instance pin has a number text of its own, cut to the limit. Other items, such as the
        // selection, are passed on to the definition pin, and fail if there is none.
        if (auto* number = Given(kPinNumber)) {
            return Store(pin.numberText, number->substr(0, kMaxPinNumberLength));
        }
        return pin.Source() ? SetPin(*pin.Source()) : Outcome::Failed;
    }

    const InfoSet& item_;
    const RedrawMode redraw_;
};

}  // namespace
}  // namespace drawing

// Items are applied in order and the first failure ends the call; those set before it stay set.
// Since object is updated by a rebuild, the items that follow one go to the new device.
bool SxmSetObjInfo_V(Record* object, std::span<const InfoSet> items, RedrawMode redraw) {
    using namespace drawing;
    for (const InfoSet& item : items) {
        switch (InfoSetter(item, redraw).Set(object)) {
            case Outcome::Done: break;
            case Outcome::Failed: return false;
            case Outcome::NoSuchItem:
                return ReportUnsupported(item.Code(), res::kUnsupportedInfoCode);
            case Outcome::NoSuchKind:
                // The object is not null here, as Set handles null before it looks at kinds.
                return ReportUnsupported(static_cast<int>(object->kind), res::kUnsupportedObject);
        }
    }
    return true;
}
