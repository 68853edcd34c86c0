// Attribute values, the frames that show them, and the table that gives their fields names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <string>
#include <vector>

#include "core/util/flags.h"
#include "core/util/geometry.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"
#include "modules/clients/standard_fields.h"

// Of a field definition and of an entry, which takes over its definition's flags. The letters are
// those of field declarations such as "Name/16DSVFNYR&".
enum class AttrFlag : uint32_t {
    FollowsType = 0x1,            // Entries: the value is the device type's.
    Devices = 0x2,                // D
    Signals = 0x4,                // S
    Pins = 0x8,                   // P
    Design = 0x10,                // C
    GroupWithName = 0x20,         // G
    ShowFieldName = 0x40,         // W
    AllowReturns = 0x80,          // A
    NameLike = 0x100,             // N
    ProgramOnly = 0x800,          // X: protected against editing.
    Fixed = 0x1000,               // F: a standard field.
    FrameLocked = 0x2000,         // L
    KeepWithInstance = 0x4000,    // I
    ByName = 0x8000,              // Entries: known by `name`, not by `number`.
    Visible = 0x10000,            // V: shown by default; on an entry, to be shown.
    Primary = 0x40000,            // Y: in the attribute dialog's short list.
    Internal = 0x80000,           // U
    RotateWithObject = 0x100000,  // R
    LinkListToPart = 0x200000,    // T
    Temporary = 0x400000,         // M: never copied or saved, and no change of the design.
    Changed = 0x20000000,
    Deleted = 0x40000000,
};
using AttrFlags = Flags<AttrFlag>;

inline constexpr int kMaxValueLength = 32000;
inline constexpr int kMaxTextFrames = 100;

// One place where a value is drawn.
struct TextFrame {
    LPNT anchor = {};
    EUTLANCHOR alignment = EUTLANCHOR::TopLeft;
    LRCT rect = {-1, -1, -1, -1};              // Until it is measured.
    Orientation rotation = Orientation::East;  // One of the four sides.
};

struct AttrEntry : Record {
    static constexpr bool Is(Kind k) { return k == Kind::AttrEntry; }
    AttrEntry() : Record(Kind::AttrEntry) {}

    AttrFlags flags;
    FieldNumber number = kNoField;  // Negative in a by-name entry.
    std::string value;
    std::string name;               // By-name entries only; they occur where no table applies.
    std::vector<TextFrame> frames;  // Numbered entries only.

    bool IsLive() const { return !flags.Has(AttrFlag::Deleted); }
    bool IsByName() const { return flags.Has(AttrFlag::ByName); }
    bool IsShown() const { return !frames.empty(); }
};

// Newest first. A plain copy keeps deleted and temporary entries; AttrCopyList leaves them out.
using AttrList = std::forward_list<AttrEntry>;

struct FieldDef {
    FieldNumber number = kNoField;
    FieldNumber listField = kNoField;      // <name>.List
    FieldNumber positionField = kNoField;  // <name>.Pt
    FieldNumber baseField = kNoField;      // In those two, the field that they extend.
    FieldNumber replacement = kNoField;    // Where an edited table's values go or come from.
    AttrFlags flags;
    int maxLength = 0;
    std::string name;

    bool IsLive() const { return !flags.Has(AttrFlag::Deleted); }
};

// Only the drawing module changes a table. The order of its buckets is the order in files.
struct FieldTable : Record {
    static constexpr bool Is(Kind k) { return k == Kind::FieldTable; }
    FieldTable() : Record(Kind::FieldTable) {}
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    static constexpr size_t kBuckets = 20;

    FieldNumber nextNumber = 1;
    std::array<std::forward_list<FieldDef>, kBuckets> buckets;  // By name hash, newest first.
    mutable std::vector<FieldDef*> byNumber;                    // A cache; empty when dropped.
};
