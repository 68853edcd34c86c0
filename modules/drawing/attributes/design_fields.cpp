#include "modules/drawing/attributes/design_fields.h"

#include <functional>
#include <unordered_map>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrCircuitHadTable = 9089;
constexpr ErrorCode kErrDesignHasNoTable = 9091;

// A field that has one of these in one design and lacks it in another is not the same field.
constexpr auto kFlagsThatMustAgree = AttrFlags::FromBits(0x1FCAC79F);

// Here a circuit stands for its own list, not for its design's.
void ForEachObjectsLists(CircuitRec& circuit, const std::function<void(ObjectLists)>& action) {
    ScanCircuit(circuit, kVisitEverything, WalkMode::Everything, [&](Record& object) {
        auto* inner = object.as<CircuitRec>();
        action(inner ? ObjectLists{.own = &inner->attributes} : AttrObjLists(object));
        return true;
    });
}

void DeleteUnusedFields(CircuitRec& circuit) {
    FieldTable* table = circuit.fieldTable.get();
    AttrSetFlagBitAll(*table, AttrFlag::Changed, true);
    const auto keepFieldsOf = [&](const AttrList* list) {
        if (!list) return;
        for (const AttrEntry& entry : *list) {
            FieldDef* def = entry.IsByName() ? AttrFindDefByName(table, entry.name)
                                             : AttrDefByNum(table, entry.number);
            if (def) def->flags.Clear(AttrFlag::Changed);
        }
    };
    ForEachObjectsLists(circuit, [&](ObjectLists lists) {
        for (const AttrList* list : {lists.own, lists.inherited, lists.type}) keepFieldsOf(list);
    });
    AttrDeleteByFlagBit(*table, AttrFlag::Changed);
}

// The field's number in the other table, to which it is added if need be.
FieldNumber AdoptField(std::unique_ptr<FieldTable>& table, const FieldDef& field) {
    std::string name = field.name;
    if (const FieldDef* known = AttrDefByNum(table.get(), AttrFieldNumByName(table.get(), name))) {
        if (!field.flags.Without(known->flags).HasAny(kFlagsThatMustAgree)) return known->number;
        name += '_';
    }
    return AttrAddFieldDef(table, name,
                           {.flags = field.flags.Without(AttrFlag::Fixed),
                            .maxLength = field.maxLength,
                            .relink = false});
}

void RenumberEntries(CircuitRec& circuit,
                     const std::unordered_map<FieldNumber, FieldNumber>& newNumbers) {
    ForEachObjectsLists(circuit, [&](ObjectLists lists) {
        if (!lists.own) return;
        for (AttrEntry& entry : *lists.own) {
            const auto found = newNumbers.find(entry.number);
            if (found != newNumbers.end()) entry.number = found->second;
        }
    });
}

}  // namespace

bool AttrMakeCircuitTable(CircuitRec& circuit) {
    if (circuit.IsDesign()) return true;
    if (circuit.fieldTable) ErrorSet(kErrCircuitHadTable, &circuit);

    circuit.fieldTable = AttrCopyTable(AttrObjDesignTable(&circuit));
    if (!circuit.fieldTable) {
        ErrorSet(kErrDesignHasNoTable, &circuit);
        return false;
    }
    DeleteUnusedFields(circuit);
    return true;
}

bool AttrMergeTable(CircuitRec& source, CircuitRec& destination, bool checkOnly) {
    // Fields that disagree are renamed, so no merge is ever refused.
    if (checkOnly || !source.fieldTable || &source == &destination) return true;
    if (!destination.fieldTable) {
        destination.fieldTable = AttrCopyTable(source.fieldTable.get());
        return true;
    }

    std::unordered_map<FieldNumber, FieldNumber> newNumbers;
    for (const FieldDef* field : AttrFieldDefs(source.fieldTable.get())) {
        const FieldNumber number = AdoptField(destination.fieldTable, *field);
        if (number < 0) return false;
        if (number != field->number) newNumbers.emplace(field->number, number);
    }
    AttrLinkListFields(*destination.fieldTable);

    if (!newNumbers.empty()) {
        RenumberEntries(source, newNumbers);
        source.fieldTable = AttrCopyTable(destination.fieldTable.get());
    }
    return true;
}

void AttrBuildFieldList(std::unique_ptr<FieldTable>& table, AttrFlags mask) {
    if (!CurrentCircuit()) return;
    if (!table) table = AttrNewTable();
    const FieldTable* designTable = AttrObjDesignTable(CurrentCircuit());
    for (const FieldDef* def : AttrFieldDefs(designTable, {}, kUnlistedFields)) {
        if (!def->flags.HasAny(mask)) continue;
        AttrAddFieldDef(table, def->name,
                        {.flags = def->flags,
                         .maxLength = def->maxLength,
                         .wanted = def->number,
                         .relink = false});
    }
    AttrLinkListFields(*table);
}

}  // namespace drawing
