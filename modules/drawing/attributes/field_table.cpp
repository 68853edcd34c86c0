#include "modules/drawing/attributes/field_table.h"

#include <algorithm>
#include <cstdlib>

#include "core/strings/ascii.h"
#include "modules/clients/records.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBadFieldNumber = 8729;
constexpr ErrorCode kErrNoNumberLeft = 8734;
constexpr ErrorCode kErrSetLinkOfUnknownField = 8762;
constexpr ErrorCode kErrGetLinkOfUnknownField = 8763;

constexpr std::string_view kBadFieldName = "Bad_Field_Name";
constexpr AttrFlags kNotOfDefinitions = {AttrFlag::Deleted, AttrFlag::Changed, AttrFlag::ByName};

std::string_view Cut(std::string_view name) { return name.substr(0, kMaxNameLength); }

// Decides the order of fields in files and lists, so it never changes.
size_t BucketOf(std::string_view name) {
    const auto at = [&](size_t i) { return int{static_cast<signed char>(name[i])}; };
    int sum = static_cast<int>(name.size());
    if (!name.empty()) sum += at(0);
    if (name.size() > 1) sum += 16 * at(1);
    if (name.size() > 2) sum += 256 * at(name.size() - 1);
    return static_cast<size_t>(std::abs(int{static_cast<int16_t>(sum)})) % FieldTable::kBuckets;
}

template <typename Action>
void ForEachDef(const FieldTable& table, Action action) {
    for (auto& bucket : const_cast<FieldTable&>(table).buckets) {
        for (FieldDef& def : bucket) action(def);
    }
}

bool IndexIsCurrent(const FieldTable& table) {
    return table.byNumber.size() == static_cast<size_t>(table.nextNumber);
}

void BuildIndex(const FieldTable& table) {
    table.byNumber.assign(static_cast<size_t>(table.nextNumber), nullptr);
    ForEachDef(table, [&](FieldDef& def) {
        const auto slot = static_cast<size_t>(def.number);
        if (slot < table.byNumber.size()) table.byNumber[slot] = &def;
    });
}

FieldDef* NewDef(FieldTable& table, std::string_view name, FieldNumber wanted) {
    const bool wantedIsFree =
        wanted > 0 && wanted <= kMaxFieldNumber && !AttrFindDefByNumEx(&table, wanted, true);
    const FieldNumber number = wantedIsFree ? wanted : table.nextNumber;
    if (number > kMaxFieldNumber) return nullptr;

    if (!IndexIsCurrent(table)) BuildIndex(table);
    FieldDef& def = table.buckets[BucketOf(name)].emplace_front();
    def.name = name;
    def.number = number;
    table.nextNumber = std::max(table.nextNumber, number + 1);
    table.byNumber.resize(static_cast<size_t>(table.nextNumber));
    table.byNumber[static_cast<size_t>(number)] = &def;
    return &def;
}

void LinkCompanion(FieldTable& table, FieldDef& base, std::string_view suffix, FieldNumber& link) {
    if (base.name.size() + suffix.size() > kMaxNameLength) return;
    FieldDef* companion = AttrFindDefByName(&table, base.name + std::string(suffix));
    if (!companion || !companion->IsLive()) return;
    link = companion->number;
    companion->baseField = base.number;
}

}  // namespace

std::unique_ptr<FieldTable> AttrNewTable() { return std::make_unique<FieldTable>(); }

std::unique_ptr<FieldTable> AttrCopyTable(const FieldTable* table) {
    if (!table) return nullptr;
    auto copy = AttrNewTable();
    copy->nextNumber = table->nextNumber;
    copy->buckets = table->buckets;
    for (auto& bucket : copy->buckets) {
        bucket.remove_if([](const FieldDef& def) { return !def.IsLive(); });
    }
    return copy;
}

FieldNumber AttrAddFieldDef(std::unique_ptr<FieldTable>& table, std::string_view name,
                            const NewField& field) {
    if (!table) table = AttrNewTable();
    name = AttrValidFieldName(name) ? Cut(name) : kBadFieldName;

    FieldDef* def = AttrFindDefByName(table.get(), name);
    if (!def) def = NewDef(*table, name, field.wanted);
    if (!def) {
        ErrorSet(kErrNoNumberLeft, table.get());
        return -1;
    }

    const AttrFlags kept = field.replaceFlags ? AttrFlags() : def->flags.Without(AttrFlag::Deleted);
    def->flags = kept | field.flags.Without(kNotOfDefinitions);
    def->maxLength = std::max(def->maxLength, field.maxLength);
    if (field.relink) AttrLinkListFields(*table);
    return def->number;
}

bool AttrAddListDefs(std::unique_ptr<FieldTable>& table, const AttrList& list) {
    if (!table) table = AttrNewTable();
    for (const AttrEntry& entry : list) {
        if (!entry.IsLive() || !entry.IsByName()) continue;
        if (AttrAddFieldDef(table, entry.name, {.flags = entry.flags, .relink = false}) < 0) {
            return false;
        }
    }
    AttrLinkListFields(*table);
    return true;
}

FieldDef* AttrFindDefByName(const FieldTable* table, std::string_view name) {
    if (!table) return nullptr;
    name = Cut(name);
    for (const FieldDef& def : table->buckets[BucketOf(name)]) {
        if (def.name == name) return const_cast<FieldDef*>(&def);
    }
    return nullptr;
}

FieldDef* AttrFindDefByNumEx(const FieldTable* table, FieldNumber number, bool includeDeleted) {
    if (!table || number >= table->nextNumber) return nullptr;
    if (number <= 0) {
        ErrorSet(kErrBadFieldNumber, table);
        return nullptr;
    }
    if (!IndexIsCurrent(*table)) BuildIndex(*table);
    FieldDef* def = table->byNumber[static_cast<size_t>(number)];
    return def && (includeDeleted || def->IsLive()) ? def : nullptr;
}

FieldDef* AttrDefByNum(const FieldTable* table, FieldNumber number) {
    return number > 0 ? AttrFindDefByNumEx(table, number, false) : nullptr;
}

FieldNumber AttrFieldNumByName(const FieldTable* table, std::string_view name) {
    const FieldDef* def = AttrFindDefByName(table, name);
    return def && def->IsLive() ? def->number : kNoField;
}

std::string_view AttrFieldNameByNum(const FieldTable* table, FieldNumber number) {
    const FieldDef* def = AttrDefByNum(table, number);
    return def ? def->name : std::string_view();
}

FieldNumber AttrLinkedField(const FieldTable* table, FieldNumber number, bool honourLinkToPart) {
    const FieldDef* def = AttrDefByNum(table, number);
    if (!def || (honourLinkToPart && def->flags.Has(AttrFlag::LinkListToPart))) return kNoField;
    return def->listField;
}

FieldNumber AttrPositionField(const FieldTable* table, FieldNumber number) {
    const FieldDef* def = AttrDefByNum(table, number);
    return def ? def->positionField : kNoField;
}

std::vector<FieldDef*> AttrFieldDefs(const FieldTable* table, AttrFlags need, AttrFlags skip) {
    std::vector<FieldDef*> defs;
    if (!table) return defs;
    if (!need.Has(AttrFlag::Deleted)) skip.Set(AttrFlag::Deleted);
    ForEachDef(*table, [&](FieldDef& def) {
        if (def.flags.HasAll(need) && !def.flags.HasAny(skip)) defs.push_back(&def);
    });
    return defs;
}

void AttrRedefineField(FieldTable& table, FieldNumber number, std::string_view name, int maxLength,
                       AttrFlags flags) {
    FieldDef* def = AttrDefByNum(&table, number);
    if (!def) return;
    def->maxLength = maxLength;
    def->flags = flags;

    auto& from = table.buckets[BucketOf(def->name)];
    def->name = std::string(Cut(name));
    auto& to = table.buckets[BucketOf(def->name)];
    if (&from == &to) return;
    auto before = from.before_begin();
    while (&*std::next(before) != def) ++before;
    to.splice_after(to.before_begin(), from, before);
}

void AttrSetFieldDefLink(FieldTable& table, FieldNumber number, FieldNumber other) {
    FieldDef* def = AttrFindDefByNumEx(&table, number, true);
    if (!def) return ErrorSet(kErrSetLinkOfUnknownField, &table);
    def->replacement = other;
}

FieldNumber AttrGetFieldDefLink(const FieldTable& table, FieldNumber number) {
    if (const FieldDef* def = AttrFindDefByNumEx(&table, number, true)) return def->replacement;
    ErrorSet(kErrGetLinkOfUnknownField, &table);
    return kNoField;
}

void AttrLinkListFields(FieldTable& table) {
    for (FieldDef* def : AttrFieldDefs(&table)) {
        LinkCompanion(table, *def, ".List", def->listField);
        LinkCompanion(table, *def, ".Pt", def->positionField);
    }
}

void AttrSetFlagBitAll(FieldTable& table, AttrFlag flag, bool on) {
    ForEachDef(table, [&](FieldDef& def) { def.flags.Set(flag, on); });
}

void AttrDeleteByFlagBit(FieldTable& table, AttrFlag flag) {
    for (FieldDef* def : AttrFieldDefs(&table, flag)) def->flags.Set(AttrFlag::Deleted);
}

void AttrPurgeDeleted(FieldTable& table) {
    for (auto& bucket : table.buckets) {
        bucket.remove_if([](const FieldDef& def) { return !def.IsLive(); });
    }
    AttrSetFlagBitAll(table, AttrFlag::Changed, false);
    table.byNumber.clear();
}

bool AttrValidFieldName(std::string_view name) {
    name = Cut(name);
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '_';
    });
}

AttrFlags AttrObjKindMask(const Record& object) {
    switch (object.kind) {
        case Kind::Signal:
        case Kind::InstanceSignal: return AttrFlag::Signals;
        case Kind::Device:
        case Kind::InstanceDevice:
        case Kind::Type: return AttrFlag::Devices;
        case Kind::Circuit: return AttrFlag::Design;
        case Kind::Pin:
        case Kind::InstancePin:
        case Kind::TypePin: return AttrFlag::Pins;
        default: return {};
    }
}

FieldTable* AttrObjDesignTable(const Record* object) {
    const CircuitRec* design = ObjectDesign(object);
    return design ? design->fieldTable.get() : nullptr;
}

}  // namespace drawing
