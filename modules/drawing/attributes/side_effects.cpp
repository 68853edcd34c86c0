/*
 * Works out what else must change when a field of an object gets a new value, and how freely that
 * value may be changed. AttrFieldSideEffects packs its arguments into a FieldChange and passes it
 * to the handler for the field, which answers with a ChangeClass. AttrValueChangeClass tests
 * protection first and then sends the value down the same path as a DryRun, so the class comes
 * from the code that also applies the change. Handlers may write to records other than the object,
 * such as the signal of a pin or the type of a device.
 */
#include "modules/drawing/attributes/side_effects.h"

#include <algorithm>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/attributes/name_effects.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrProtectionWithoutCircuit = 8960;
constexpr ErrorCode kErrProtectionByNameWithoutCircuit = 8961;
constexpr ErrorCode kErrProtectionOfUnknownField = 8963;
constexpr ErrorCode kErrLinkedFieldNotSet = 9010;
constexpr ErrorCode kErrUnitOfNoDevice = 9016;
constexpr ErrorCode kErrNameOfOtherKind = 9018;
constexpr ErrorCode kErrInstNameOfOtherKind = 9019;

struct FieldChange {
    Record& object;
    FieldNumber field;
    std::string_view value;
    SideEffectRun run;
    bool redraw;

    bool Applies() const { return run == SideEffectRun::Apply; }
};

// Which item of a list field the new value is, from 1; 0 if none.
int ChosenItem(const FieldChange& change, FieldNumber listField) {
    // With the items A, B and C and the value B, the match is 1 past the start and the answer is
    // 2. Counting from 1 leaves 0 free to mean no match, which both callers take as nothing to
    // set.
    const auto items = AttrListItems(AttrGetObjValueByNum(change.object, listField));
    const auto found = std::find(items.begin(), items.end(), change.value);
    return found == items.end() ? 0 : static_cast<int>(found - items.begin()) + 1;
}

ChangeClass NameEffects(const FieldChange& change) {
    if (auto* signal = change.object.as<SignalRec>()) {
        return SignalNameEffects(*signal, change.value, change.run, change.redraw);
    }
    if (auto* device = change.object.as<DeviceRec>()) {
        return DeviceNameEffects(*device, change.value, change.run, change.redraw);
    }
    ErrorSet(kErrNameOfOtherKind, &change.object);
    return ChangeClass::Free;
}

// The label of a breakout's pin is the name of its signal.
ChangeClass BusInfoEffects(const FieldChange& change) {
    const PinRec* pin = change.object.as<PinRec>();
    // The null test on the pin must come first, since the later ones read through it, and the
    // signal is tested before its attributes are read. A label that already equals the signal's
    // name is Free.
    if (!pin || pin->index == 1 || !pin->signal || FunctionCodeOf(pin) != Function::Breakout ||
        AttrGetName(pin->signal->attributes) == change.value) {
        return ChangeClass::Free;
    }
    if (change.Applies()) AttrSetObjValueKeepVis(*pin->signal, kFieldName, change.value);
    return ChangeClass::StronglyRestricted;
}

// The fields that are linked to the part take the matching item of their own lists.
ChangeClass PartEffects(const FieldChange& change) {
    const int item = change.object.as<DeviceRec>() ? ChosenItem(change, kFieldPartList) : 0;
    if (item == 0) return ChangeClass::Free;

    ChangeClass result = ChangeClass::Free;
    for (const FieldDef* def : AttrFieldDefs(AttrObjDesignTable(&change.object),
                                             {AttrFlag::Devices, AttrFlag::LinkListToPart})) {
        // Part is the field being set, so it is passed over, and a field without a list has no
        // item to take. If the third part was chosen, a remaining field gets the third item of its
        // own list; a list with no such item leaves its field alone.
        if (def->number == kFieldPart || def->listField == kNoField) continue;
        const auto value = AttrGetObjListItem(change.object, def->listField, item);
        if (!value) continue;
        result = ChangeClass::Restricted;
        if (change.Applies() && !AttrSetObjValueKeepVis(change.object, def->number, *value)) {
            ErrorSet(kErrLinkedFieldNotSet, &change.object);
        }
    }
    return result;
}

void NumberPinsForUnit(AnyDevice& device, int unit) {
    // Taken before the numbers change, because the redraw has to cover both the old and the new
    // extent.
    const LRCT before = device.Source().extent;
    for (int index = 1; index <= device.Source().PinCount(); ++index) {
        Record* pin = device.PinRecord(index);
        // A pin with no record or no item for this unit keeps the number it had.
        const auto number = pin ? AttrGetObjListItem(*pin, kFieldVisPinList, unit) : std::nullopt;
        if (!number) continue;
        device.StateOfPin(index)->numberText = number->substr(0, kMaxPinNumberLength);
        if (auto* placed = pin->as<PinRec>()) PlacePinNumberText(*placed);
    }
    RefreshAfterTextChange(device);
    RedrawObjectArea(device, UTLRECTUNION(before, device.Source().extent));
}

ChangeClass UnitEffects(const FieldChange& change) {
    auto* device = change.object.as<AnyDevice>();
    if (!device) {
        ErrorSet(kErrUnitOfNoDevice, &change.object);
    } else if (const int unit = ChosenItem(change, kFieldUnitList); unit && change.Applies()) {
        NumberPinsForUnit(*device, unit);
    }
    // Also the answer when the value is not in the unit list, in which case the pins keep their
    // numbers.
    return ChangeClass::Restricted;
}

// Where a part or its circuit came from is a fact about the whole type.
ChangeClass ReferenceEffects(const FieldChange& change) {
    const auto* device = change.object.as<DeviceRec>();
    const FieldDef* def = AttrGetObjFieldDef(change.object, change.field);
    if (!device || !device->type || !def) return ChangeClass::Free;
    AttrList& typeList = device->type->attributes;
    // The list belongs to the type, so a write here reaches the other devices of that type. An
    // equal value is not written again, but the class stays StronglyRestricted.
    if (change.Applies() && AttrListGetValueByName(typeList, def->name) != change.value) {
        AttrListSetByName(typeList, def->name, change.value, def->flags);
    }
    return ChangeClass::StronglyRestricted;
}

// A device that has no name of its own goes by its instance name.
void InstNameEffects(const FieldChange& change) {
    if (!change.object.as<AnySignal>() && !change.object.as<AnyDevice>()) {
        return ErrorSet(kErrInstNameOfOtherKind, &change.object);
    }
    AttrRegroupFrames(change.object, kFieldInstName, change.redraw);

    auto* device = change.object.as<DeviceRec>();
    if (!device || change.value.empty()) return;
    // The instance name fills in for a missing entry, an empty name, or a hidden one flagged
    // FollowsType. A shown name stays, and so does a hidden one without that flag.
    const AttrEntry* name = AttrObjFindEntry(*device, kFieldName);
    if (!name || name->value.empty() ||
        (!name->IsShown() && name->flags.Has(AttrFlag::FollowsType))) {
        AttrSetObjValueKeepVis(*device, kFieldName, change.value);
    }
}

bool IsProtected(const CircuitRec& circuit, const FieldDef* def) {
    // The missing definition is tested first because the later tests read its flags. In an
    // instance a field is protected unless it carries KeepWithInstance.
    return !def || circuit.designFlags.Has(DesignFlag::Locked) ||
           def->flags.Has(AttrFlag::ProgramOnly) ||
           (circuit.IsInstance() && !def->flags.Has(AttrFlag::KeepWithInstance));
}

}  // namespace

ChangeClass AttrFieldSideEffects(Record& object, FieldNumber field, std::string_view value,
                                 SideEffectRun run, bool redraw) {
    const FieldChange change{object, field, value, run, redraw};
    // Must come before the switch: a new signal name can join two signals and free the record
    // behind object, so nothing may touch it after NameEffects.
    if (change.Applies()) RefreshAfterTextChange(object);

    switch (field) {
        case kFieldName: return NameEffects(change);
        case kFieldBusInfo: return BusInfoEffects(change);
        case kFieldPart: return PartEffects(change);
        case kFieldUnit: return UnitEffects(change);
        case kFieldPageRefFormat:
        case kFieldPageRefWidth: return ChangeClass::StronglyRestricted;
        case kFieldLibDate:
        case kFieldLibName:
        case kFieldLibPath:
        case kFieldExtCctName:
        case kFieldExtCctPath:
        case kFieldExtCctDate: return ReferenceEffects(change);
        case kFieldCctName:
            if (CircuitRec* circuit = ObjectCircuit(&object); circuit && change.Applies()) {
                SetCircuitName(*circuit, {});
            }
            break;
        case kFieldInstName:
            if (change.Applies()) InstNameEffects(change);
            break;
        case kFieldDelayKzd:
        case kFieldDelayPin:
        case kFieldInvertPin:
        case kFieldInitialKzd:
        case kFieldInitialPin:
        case kFieldInitialSig:
        case kFieldEvlInputMap: CallEvlDeviceChanged(&object); break;
        default: break;
    }
    return ChangeClass::Free;
}

bool AttrObjFieldProtected(const Record& object, FieldNumber field) {
    const CircuitRec* circuit = ObjectCircuit(&object);
    const FieldDef* def = AttrGetObjFieldDef(object, field);
    if (!def)
        ErrorSet(circuit ? kErrProtectionOfUnknownField : kErrProtectionWithoutCircuit, &object);
    // An object without a circuit counts as protected. This test also keeps IsProtected from being
    // given a null circuit.
    return !circuit || IsProtected(*circuit, def);
}

bool AttrObjFieldProtectedByName(const Record& object, std::string_view name) {
    const CircuitRec* circuit = ObjectCircuit(&object);
    if (!circuit) ErrorSet(kErrProtectionByNameWithoutCircuit, &object);
    return !circuit || IsProtected(*circuit, AttrFindDefByName(AttrObjDesignTable(circuit), name));
}

ChangeClass AttrValueChangeClass(Record& object, FieldNumber field, std::string_view value) {
    // Protection outranks the side effects, so the value of a protected field is not looked at.
    if (AttrObjFieldProtected(object, field)) return ChangeClass::Protected;
    return AttrFieldSideEffects(object, field, value, SideEffectRun::DryRun);
}

ChangeClass AttrVisChangeClass(Record& object, FieldNumber field, bool show) {
    if (AttrObjFieldProtected(object, field)) return ChangeClass::Protected;
    auto* signal = object.as<SignalRec>();
    if (!signal || field != kFieldName) return ChangeClass::Free;

    const AttrEntry* name = AttrNameEntry(signal->attributes);
    // Showing is StronglyRestricted if there is no name entry or NameIsTaken holds for its value.
    // Hiding is so if the name is shown now and the signal is not alone in its group; hiding a
    // name that is already hidden is Free.
    const bool rewires = show ? !name || NameIsTaken(*signal, name->value)
                              : name && name->IsShown() && !signal->IsAloneInGroup();
    return rewires ? ChangeClass::StronglyRestricted : ChangeClass::Free;
}

}  // namespace drawing
