/*
 * Reads a device description from a file of nested parenthesised forms, in one forward pass.
 * Everything rests on NextForm, which counts parentheses in `depth_` and stops at forms of the
 * wanted depth; FindForm looks for a keyword with it, and the Read methods then take the values in
 * the order the file holds them. As nothing is read twice, the searches must follow the order of
 * the forms. A missing number becomes kAbsent, while a name that is too long sets `failed_`, which
 * Read checks at the end.
 */
#include "modules/pld/compiler_output/bql_parser.h"

#include <algorithm>
#include <set>

#include "core/strings/names.h"
#include "modules/pld/module/busy_cursor.h"
#include "modules/pld/module/environment.h"

namespace pld {
namespace {

constexpr int kLatestVersion = 4;
constexpr int kFirstVersionWithClockEnable = 2;
constexpr int kFirstVersionWithInputLists = 3;

// Nesting as in (PLD (STRUCT (ORNODE (PT: file, section, node, term. The NAME inside a PORT is at
// node depth too.
constexpr int kFileDepth = 1;
constexpr int kSectionDepth = 2;
constexpr int kNodeDepth = 3;
constexpr int kTermDepth = 4;

constexpr size_t kMaxPortNameLength = 15;
constexpr size_t kMaxPortNumberLength = 3;
constexpr size_t kMaxTextLength = 254;
constexpr size_t kMaxDescriptionLength = 399;
constexpr int kMaxInputsOfNode = 8;

PARCHARSET AlphanumericsAnd(std::string_view others) {
    return ParSource::PARCHARSETINIT(
        std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
            .append(others));
}
// None of these sets holds a parenthesis, so a token cannot swallow one that NextForm has to
// count.
const PARCHARSET kKeywordCharacters = AlphanumericsAnd("/_");
const PARCHARSET kNameCharacters = AlphanumericsAnd("_~/-+!.");
const PARCHARSET kDescriptionCharacters = AlphanumericsAnd("~`!@#$%^&*_+-=|\\{}[]:;'<>,.?/ ");

// Power and ground ports have their own series; all other types, inputs included, share the NC
// names.
void NameUnnamedPorts(std::vector<PldPort>& ports) {
    std::set<std::string> taken;
    for (const PldPort& port : ports) taken.insert(port.name);
    std::string power = "VCC0", ground = "GND0", other = "NC0";
    for (PldPort& port : ports) {
        if (!port.name.empty()) continue;
        // A reference, so each series goes on from its last name. If a port is already called
        // VCC0, the first unnamed power port gets the name after it.
        std::string& name = port.type == PortType::Power    ? power
                            : port.type == PortType::Ground ? ground
                                                            : other;
        while (!taken.insert(name).second) name = STRINCNAME(name);
        port.name = name;
    }
}

}  // namespace

std::optional<tPLD> ReadBqlFile(FilePath path) {
    BQLParser parser(environment.module);
    if (!parser.PAROPEN(path, /*ask=*/false, PARMODE::Lines)) return std::nullopt;
    std::optional<tPLD> pld = parser.Read();
    if (pld) pld->bqlFile = path;
    return pld;
}

std::optional<tPLD> BQLParser::Read() {
    if (NextForm(kFileDepth) != "PLD") return std::nullopt;
    tPLD pld;
    pld.version = ReadNumber();
    // A newer layout is not read any further. The caller gets a description with little more than
    // the version, by which it can tell this case from a failure.
    if (pld.version > kLatestVersion) return pld;
    ReadHeading(pld);
    ReadPorts(pld);
    if (FindForm("STRUCT", kSectionDepth)) ReadStructure(pld);
    if (failed_) return std::nullopt;
    return pld;
}

// Deeper forms are passed over, though their parentheses still count. From inside an ORNODE, at
// depth 3, a search at depth 4 ends when the node's own parenthesis takes `depth_` to 2. That
// parenthesis is then used up, and a search at depth 3 can go straight on to the next node.
std::optional<std::string> BQLParser::NextForm(int depth) {
    SpinBusyCursor();
    while (!PARFILEEND()) {
        if (PARSTMTEND()) {
            PARSTMTNEXT();
            continue;
        }
        const char character = PARCHARCURRENT();
        PARCHARNEXT();
        if (character == '(' && ++depth_ == depth) return PARTOKEN(kKeywordCharacters);
        if (character == ')' && --depth_ < depth - 1) break;
    }
    return std::nullopt;
}

// Passes over forms with other keywords for good. A search that fails has used up the rest of the
// enclosing form.
bool BQLParser::FindForm(std::string_view keyword, int depth) {
    while (const std::optional<std::string> found = NextForm(depth)) {
        if (*found == keyword) return true;
    }
    return false;
}

void BQLParser::SkipNumbers(int count) {
    for (int i = 0; i < count; ++i) ReadNumber();
}

std::string BQLParser::ReadName(size_t maxLength) {
    const std::string name = PARTOKEN(kNameCharacters);
    // For a limit of 3, "1234" is cut to "123" and "12345" fails the read. Reading still goes on,
    // so the flag must stay set once it is.
    failed_ |= name.size() > maxLength + 1;
    return name.substr(0, maxLength);
}

void BQLParser::ReadHeading(tPLD& pld) {
    // Looking for these forms in an older file would run past NAME and the sections after it.
    if (pld.version == kLatestVersion) {
        if (FindForm("ABELFNAME", kSectionDepth))
            pld.sourceName = PARTOKEN(kNameCharacters, kMaxTextLength);
        if (FindForm("DESC", kSectionDepth)) {
            pld.description = PARTOKEN(kDescriptionCharacters, kMaxDescriptionLength);
        }
    }
    if (FindForm("NAME", kSectionDepth)) pld.partName = ReadName(kMaxPartNameLength);
}

void BQLParser::ReadPorts(tPLD& pld) {
    const int count = FindForm("N_PINS", kSectionDepth) ? ReadNumber() : 0;
    for (int i = 0; i < count && !PARFILEEND(); ++i) {
        // Added before the search, so a port without a PORT form still takes up its place in the
        // list.
        PldPort& port = pld.ports.emplace_back();
        if (!FindForm("PORT", kSectionDepth)) continue;
        port.pinNumber = ReadName(kMaxPortNumberLength);
        // May be a number outside the enumeration; users of the type have to allow for that.
        port.type = static_cast<PortType>(ReadNumber());
        port.inputNode = ReadNumber();
        port.outputNode = ReadNumber();
        if (FindForm("NAME", kNodeDepth)) port.name = ReadName(kMaxPortNameLength);
    }
    NameUnnamedPorts(pld.ports);
}

void BQLParser::ReadStructure(tPLD& pld) {
    if (!FindForm("PLASIZE", kNodeDepth)) return;
    pld.plaInputCount = ReadNumber();
    pld.orNodeCount = ReadNumber();
    SkipNumbers(1);
    const int extraValues = ReadNumber();
    if (!FindForm("N_SIGS", kNodeDepth)) return;
    pld.signalCount = ReadNumber();

    // The count is tested first, so no search starts after the last node. With fewer nodes than
    // announced, the search would run over the INNODE and OUTNODE forms, and both later lists
    // would stay empty.
    for (int i = 0; i < pld.orNodeCount && FindForm("ORNODE", kNodeDepth); ++i) {
        pld.orNodes.push_back(ReadOrNode());
    }
    for (int i = 0; i < pld.signalCount && FindForm("INNODE", kNodeDepth); ++i) {
        pld.inNodes.push_back(ReadInNode(pld.version, extraValues));
    }
    for (int i = 0; i < pld.signalCount && FindForm("OUTNODE", kNodeDepth); ++i) {
        pld.outNodes.push_back(ReadOutNode(pld.version));
    }
}

PlaOrNode BQLParser::ReadOrNode() {
    PlaOrNode node;
    node.index = ReadNumber();
    node.kind = ReadNumber();
    node.mode = ReadNumber();
    // The file has this number only for the kinds that use a pin, so `kind` must be read before
    // it.
    if (node.ComesFromPin()) node.inputNode = ReadNumber();
    while (FindForm("PT", kTermDepth)) {
        const int half = ReadNumber();
        std::string text = PARTOKEN(kNameCharacters, kMaxTextLength);
        // Ends the list of terms. Any that remain lie deeper than the nodes, so the search for the
        // next node passes over them.
        if (text.empty()) break;
        node.terms.push_back({half, std::move(text)});
    }
    return node;
}

PlaInNode BQLParser::ReadInNode(int version, int extraValues) {
    PlaInNode node;
    node.number = ReadNumber();
    SkipNumbers(1);
    int inputCount = std::min(extraValues, kMaxInputsOfNode);
    // Older files give the register's values here and a single array input. From version 3 on, the
    // register fields keep their defaults and up to 8 inputs follow: 10 announced values mean that
    // 8 are read.
    if (version < kFirstVersionWithInputLists) {
        node.registerKind = ReadNumber();
        SkipNumbers(2);
        RegisterControls& controls = node.controls;
        for (int* value : {&controls.clock, &controls.asyncReset, &controls.asyncSet,
                           &controls.syncReset, &controls.syncSet}) {
            *value = ReadNumber();
        }
        inputCount = 1;
    }
    for (int i = 0; i < inputCount; ++i) {
        // Negative numbers mark unused places and are left out, so the list may be shorter than
        // inputCount.
        if (const int input = ReadNumber(); input >= 0) node.plaInputs.push_back(input);
    }
    return node;
}

PlaOutNode BQLParser::ReadOutNode(int version) {
    PlaOutNode node;
    RegisterControls& controls = node.controls;
    // The list is the order of the numbers in the file, which differs from that of the struct and
    // of ReadInNode.
    for (int* value :
         {&node.number, &node.registerKind, &node.mode, &node.bufferLevel, &node.firstPartner,
          &node.secondPartner, &node.data, &node.enable, &controls.asyncReset, &controls.asyncSet,
          &controls.asyncLoad, &controls.syncReset, &controls.syncSet, &controls.syncLoad,
          &controls.clock}) {
        *value = ReadNumber();
    }
    // A version 1 file lacks this number; reading it there would shift all the values that follow.
    if (version >= kFirstVersionWithClockEnable) controls.clockEnable = ReadNumber();
    // A missing number is -1 and so counts as no bypass.
    node.bypassesRegister = ReadNumber() >= 1;
    for (int* value : {&node.dataFeedback, &node.notQFeedback, &node.qFeedback, &node.pinFeedback,
                       &node.modePartner, &node.registerSubKind}) {
        *value = ReadNumber();
    }
    return node;
}

}  // namespace pld
