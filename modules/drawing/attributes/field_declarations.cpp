#include <algorithm>
#include <string>
#include <vector>

#include "core/strings/ascii.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBadDeclarationLetter = 9072;

// In the order of their numbers; see standard_fields.h.
constexpr struct {
    std::string_view declaration;
    std::string_view defaultValue = {};
} kStandardFields[kLastStandardField] = {
    {"Name/16DSVFNYR&"},
    {"PageRef/DAVGF"},
    {"BusInfo/16PFVRN"},
    {"PkgLevel/DFIU"},
    {"Part/32DFVYR"},
    {"Unit.All/DF"},
    {"Unit/16DIFVYGR"},
    {"Unit.List/DF"},
    {"LibType/32DF"},
    {"Part.List/DF"},
    {"Package/16DYTF"},
    {"Package.List/DTF"},
    {"Name.Prefix/16DF"},
    {"PageRefFormat/16CF", "P-XY"},
    {"PageRefWidth/16CF", "4"},
    {"Name.Pt/DF"},
    {"Part.Pt/DF"},
    {"Ground/DYF"},
    {"Power/DYF"},
    {"LibDate/DUF"},
    {"LibName/64DF"},
    {"LibPath/DF"},
    {"SigPrefix/8CF", "SIG"},
    {"KzdPrefix/8CF", "KZD"},
    {"PkgPrefix/8CF", "U"},
    {"Value/DYVF&"},
    {"CctName/64CYFX&"},
    {"CctPath/CXF"},
    {"ExtCctName/64DXF"},
    {"ExtCctPath/DXF"},
    {"InstName/16DSNIVRYF"},
    {"AutoSym.Left/DF"},
    {"AutoSym.Top/DF"},
    {"AutoSym.Right/DF"},
    {"AutoSym.Bottom/DF"},
    {"Restrict/DUF"},
    {"VisPin.List/PF"},
    {"UnusedPins/DF"},
    {"Depth/DUFM"},
    {"Alias/DSPFNM"},
    {"HierName/DSFNM"},
    {"PrimName/DFNM"},
    {"Category/DF"},
    {"Description/DYF"},
    {"Function/DF"},
    {"HierNameSep/16CF", "/"},
    {"OKErrors/DSPIF"},
    {"PrefixField/16CYF", "Name.Prefix"},
    {"Spice/CDYFAV&"},
    {"Name.Spice/16DF"},
    {"Permutable/DF"},
    {"PinSequence/DF"},
    {"Designer/CYF"},
    {"Revision/CYF"},
    {"Delay.Kzd/DF&"},
    {"Delay.Pin/PIF&"},
    {"Invert.Pin/PF&"},
    {"TestVectors.Kzd/ADF"},
    {"Delay.Kzd.Min/DF"},
    {"Delay.Kzd.Max/DF"},
    {"Delay.Kzd.Typ/DF"},
    {"Delay.Pin.Min/PF"},
    {"Delay.Pin.Max/PF"},
    {"Delay.Pin.Typ/PF"},
    {"ExtCctDate/DF"},
    {"TestVectors.Cct/ACF"},
    {"Initial.Kzd/DIF"},
    {"Initial.Pin/PIF&"},
    {"Initial.Sig/SIF&"},
    {"Evl.InputMap/CF"},
    {"ABELSrcName/DF64"},
    {"BQLSrcName/DF64"},
    {"BQLSrcPath/DF256"},
    {"BQLSrcOS/DF16"},
    {"LibOS/DF16"},
    {"ExtCctOS/DF16"},
    {"CctOS/CF16"},
    {"ExtCctLib/64DF"},
    {"DateStamp.Kzd/DIF16"},
    {"DateStamp.OS/CF16M"},
    {"DateStamp.Last/CF16"},
};

constexpr struct {
    char letter;
    AttrFlag flag;
} kFlagLetters[] = {
    {'D', AttrFlag::Devices},        {'S', AttrFlag::Signals},
    {'P', AttrFlag::Pins},           {'C', AttrFlag::Design},
    {'G', AttrFlag::GroupWithName},  {'W', AttrFlag::ShowFieldName},
    {'A', AttrFlag::AllowReturns},   {'N', AttrFlag::NameLike},
    {'X', AttrFlag::ProgramOnly},    {'F', AttrFlag::Fixed},
    {'L', AttrFlag::FrameLocked},    {'I', AttrFlag::KeepWithInstance},
    {'V', AttrFlag::Visible},        {'Y', AttrFlag::Primary},
    {'U', AttrFlag::Internal},       {'R', AttrFlag::RotateWithObject},
    {'T', AttrFlag::LinkListToPart}, {'M', AttrFlag::Temporary},
};

// Newest first.
std::vector<std::string>& ExtraDeclarations() {
    static std::vector<std::string> declarations;
    return declarations;
}

AttrFlags FlagOfLetter(char letter) {
    for (const auto& known : kFlagLetters) {
        if (known.letter == letter) return known.flag;
    }
    ErrorSetCode(kErrBadDeclarationLetter);
    return {};
}

// What follows the slash: flag letters, the digits of the maximum length, and '&', without which a
// field is neither primary nor visible by default.
NewField ReadFieldOptions(std::string_view options) {
    NewField field{.maxLength = 0, .relink = false};
    bool prominent = false;
    for (const char c : options) {
        if (IsAsciiDigit(c)) {
            field.maxLength = std::min(field.maxLength * 10 + (c - '0'), kMaxValueLength);
        } else if (c == '&') {
            prominent = true;
        } else {
            field.flags.Set(FlagOfLetter(c));
        }
    }

    field.flags.Set(AttrFlag::Primary, prominent);
    if (!prominent) field.flags.Clear(AttrFlag::Visible);
    if (field.maxLength == 0) field.maxLength = kMaxValueLength;
    if (!field.flags.HasAny({AttrFlag::Signals, AttrFlag::Pins, AttrFlag::Design})) {
        field.flags.Set(AttrFlag::Devices);
    }
    return field;
}

}  // namespace

void AttrAddFieldSpec(std::string_view declaration) {
    auto& extras = ExtraDeclarations();
    if (!declaration.empty()) extras.emplace(extras.begin(), declaration);
}

bool AttrParseFieldSpec(CircuitRec& design, std::string_view declaration,
                        std::string_view defaultValue) {
    const size_t slash = std::min(declaration.find('/'), declaration.size());
    const std::string_view name = declaration.substr(0, slash);
    const NewField field =
        ReadFieldOptions(declaration.substr(std::min(slash + 1, declaration.size())));
    if (name.empty()) return false;
    if (AttrFindDefByName(design.fieldTable.get(), name)) return true;

    const FieldNumber number = AttrAddFieldDef(design.fieldTable, name, field);
    if (number > 0 && !defaultValue.empty()) {
        AttrListSetByNum(design.attributes, number, defaultValue);
    }
    return true;
}

bool AttrBuildDesignTable(CircuitRec& design) {
    design.fieldTable = AttrNewTable();
    for (const auto& field : kStandardFields) {
        AttrParseFieldSpec(design, field.declaration, field.defaultValue);
    }
    design.fieldTable->nextNumber = kFirstUserField;
    for (const std::string& declaration : ExtraDeclarations()) {
        if (!AttrParseFieldSpec(design, declaration)) break;
    }
    AttrLinkListFields(*design.fieldTable);
    return true;
}

}  // namespace drawing
