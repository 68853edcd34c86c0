#include "tests/examples/example_builder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "core/paths/file_path.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/record_ranges.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/dialogs/breakout_type.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/types/type_placing.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "tests/harness/harness.h"
#include "tools/library_builder/part_source.h"
#include "tools/resource_compiler/statements.h"

namespace examples {
namespace {

using resources::Statement;
using resources::StatementReader;

constexpr std::string_view kExampleParts = "Example Parts";
// Controls of the dialogs that build programmable parts.
constexpr int kPldLibraryList = 5;
enum PromControl { kPromInputs = 5, kPromOutputs = 7, kPromName = 9, kPromLibraryList = 11 };
enum RamControl { kRamName = 3, kRamLibraryList = 5, kRamAddressLines = 9, kRamWordBits = 11 };

constexpr std::pair<std::string_view, Orientation> kFacings[] = {
    {"east", Orientation::East},         {"west", Orientation::West},
    {"north", Orientation::North},       {"south", Orientation::South},
    {"mirrored", Orientation::WestFlip},
};

std::string RequiredText(StatementReader& reader) {
    const auto text = reader.Text();
    if (!text) reader.Fail("a text in quotes is expected");
    return *text;
}

std::string RequiredWord(StatementReader& reader) {
    const auto word = reader.Word();
    if (!word) reader.Fail("a name is expected");
    return *word;
}

// speed WORD: the speed that the design is saved at, named as in the simulator's Speed menu.
EvlSpeed ReadSpeed(const Statement& statement) {
    constexpr std::pair<std::string_view, EvlSpeed> kSpeeds[] = {
        {"Run", EvlSpeed::Run},     {"Jog", EvlSpeed::Jog},     {"Trot", EvlSpeed::Trot},
        {"March", EvlSpeed::March}, {"Walk", EvlSpeed::Walk},   {"Saunter", EvlSpeed::Saunter},
        {"Mosey", EvlSpeed::Mosey}, {"Crawl", EvlSpeed::Crawl}, {"Ooze", EvlSpeed::Ooze},
    };
    StatementReader reader(statement);
    const std::string word = RequiredWord(reader);
    reader.Finish();
    for (const auto& [name, speed] : kSpeeds) {
        if (name == word) return speed;
    }
    statement.Fail("'" + word + "' is no speed of the Speed menu");
}

// Grid steps, X before Y, as on the page.
LPNT ReadPoint(StatementReader& reader) {
    const auto x = reader.Integer();
    const auto y = reader.Integer();
    if (!x || !y) reader.Fail("a point is two numbers of grid steps");
    return {static_cast<int32_t>(*y * kGridStep), static_cast<int32_t>(*x * kGridStep)};
}

Orientation ReadFacing(StatementReader& reader) {
    const std::string facing = reader.Option("facing").value_or("east");
    for (const auto& [word, orientation] : kFacings) {
        if (facing == word) return orientation;
    }
    reader.Fail("'" + facing + "' is no facing");
}

// One of the open libraries, by its name without ".clf"; null when none is.
LibPartId OpenLibrary(std::string_view name) {
    const std::string fileName = std::string(name) + ".clf";
    LibPartId library;
    for (BkvWalk step = BkvWalk::FirstLibrary;
         BkvWalkLibDev(library, step) && library != LibPartId{}; step = BkvWalk::NextLibrary) {
        FilePath path;
        BkvConvertLibDev(library, &path, nullptr, BkvConvert::LibraryToPath);
        if (path.FILEFULLNAMEGET() == fileName) return library;
    }
    return {};
}

// Parts remember the folders that they came from. Those of the program's libraries and of the
// sources are recorded as the folders beside the program, wherever it is installed.
void RecordFoldersBesideTheProgram(const std::string& sourceFolder) {
    const std::pair<std::string_view, std::string> kFolders[] = {
        {"LibPath", platform::ProgramDirectory() + "/libraries"},
        {"BQLSrcPath", sourceFolder},
    };
    for (DevTypeRec* type : drawing::InstalledTypes()) {
        for (const auto& [field, folder] : kFolders) {
            if (drawing::AttrListGetValueByName(type->attributes, field) != folder) continue;
            drawing::AttrSetObjValueKeepVis(*type, field,
                                            field == "LibPath" ? "libraries" : "examples");
        }
    }
}

// Builds the statements of one circuit: the design's first page, or a sub-circuit's definition.
class CircuitBuilder {
public:
    explicit CircuitBuilder(CircuitRec& circuit) : circuit_(circuit) {
        for (DeviceRec& device : DevicesOf(circuit)) devices_[NameOf(device)] = &device;
    }

    void Build(const std::vector<Statement>& statements) {
        for (const Statement& statement : statements) {
            StatementReader reader(statement);
            if (statement.keyword == "library") {
                Library(statement, reader);
            } else if (statement.keyword == "place") {
                Place(statement, reader);
            } else if (statement.keyword == "breakout") {
                Breakout(statement, reader);
            } else if (statement.keyword == "wire") {
                Wire(reader);
            } else if (statement.keyword == "stub") {
                Stub(reader);
            } else if (statement.keyword == "text") {
                Text(reader);
            } else if (statement.keyword == "timing") {
                Timing(reader);
            } else if (statement.keyword == "spice") {
                Spice(statement, reader);
            } else {
                statement.Fail("'" + statement.keyword + "' means nothing in a circuit");
            }
            reader.Finish();
        }
    }

private:
    static std::string NameOf(const DeviceRec& device) {
        return std::string(drawing::AttrGetName(device.attributes));
    }

    void Add(const Statement& statement, StatementReader& reader, const std::string& name,
             DevTypeRec& type) {
        const LPNT at = ReadPoint(reader);
        DeviceRec* device = drawing::AddDevice(
            circuit_, type, {.position = at, .orientation = ReadFacing(reader), .autoName = false});
        if (!device) statement.Fail("the part cannot be placed here");
        if (!SxmSetDevName(*device, name, {.show = reader.Flag("labelled")})) {
            statement.Fail("the name cannot be given");
        }
        devices_[name] = device;
    }

    // library "NAME": where the parts placed after it come from.
    void Library(const Statement& statement, StatementReader& reader) {
        const std::string name = RequiredText(reader);
        library_ = OpenLibrary(name);
        if (library_ == LibPartId{}) statement.Fail("no library '" + name + "' is open");
    }

    // place NAME "PART" X Y [facing=...] [labelled]: a part that the source has drawn, or one of
    // the library.
    void Place(const Statement& statement, StatementReader& reader) {
        const std::string name = RequiredWord(reader);
        const std::string partName = RequiredText(reader);
        DevTypeRec* type = FindDrawn(partName);
        if (!type) {
            if (library_ == LibPartId{}) statement.Fail("a library is chosen first");
            const LibPartId part = drawing::LibFindPart(partName, library_);
            std::unique_ptr<DevTypeRec> record = drawing::LibReadPart(partName, part);
            if (!record) statement.Fail("the library has no part '" + partName + "'");
            type = drawing::TypeInstallExpand(circuit_.design, *record, part);
            if (type == record.get()) {
                drawing::TypeSetLibRef(*circuit_.design, *record.release(), part);
            }
            drawing::TypeMergeFields(*circuit_.design, *circuit_.design, *type);
        }
        Add(statement, reader, name, *type);
    }

    // breakout NAME "MEMBERS" X Y [facing=...] [spacing=STEPS]
    void Breakout(const Statement& statement, StatementReader& reader) {
        const std::string name = RequiredWord(reader);
        const std::string members = RequiredText(reader);
        int& spacing = drawing::Settings().busPinSpacing;
        const int usual = spacing;
        spacing = reader.IntegerOption("spacing").value_or(usual / kGridStep) * kGridStep;
        DevTypeRec* type = drawing::MakeBreakoutType(circuit_, members);
        spacing = usual;
        if (!type) statement.Fail("a breakout needs a list of signal names");
        Add(statement, reader, name, *type);
    }

    PinRec& FindPin(StatementReader& reader) {
        const std::string reference = RequiredWord(reader);
        const size_t dot = reference.rfind('.');
        const auto device = devices_.find(reference.substr(0, dot));
        if (dot == std::string::npos || device == devices_.end()) {
            reader.Fail("'" + reference + "' is no DEVICE.PIN of a part placed before");
        }
        const std::string pinName = reference.substr(dot + 1);
        for (int index = 1; index <= device->second->PinCount(); ++index) {
            if (device->second->type->Pin(index)->name == pinName)
                return *device->second->Pin(index);
        }
        reader.Fail("'" + reference + "' names no pin of that part");
    }

    // wire FROM TO [via=X | across=Y | through=X,Y,...] [name=NAME [label=X,Y | hidden]]: the
    // wire runs from pin to pin, with a turn at the column or row given, or halfway, or by way of
    // the corners listed. The name's top left corner is at the label's point, or where the program
    // puts it.
    void Wire(StatementReader& reader) {
        PinRec& from = FindPin(reader);
        PinRec& to = FindPin(reader);
        const LPNT start = from.WireEnd();
        const LPNT end = to.WireEnd();
        std::vector<LPNT> corners = {start};
        const auto row = reader.IntegerOption("across");
        const auto via = reader.IntegerOption("via");
        if (const auto through = reader.Option("through")) {
            const std::vector<int> numbers = resources::SplitNumbers(
                *through, ',',
                static_cast<size_t>(std::count(through->begin(), through->end(), ',')) + 1);
            if (numbers.empty() || numbers.size() % 2 != 0)
                reader.Fail("through= takes points X,Y,...");
            for (size_t i = 0; i < numbers.size(); i += 2) {
                corners.push_back({numbers[i + 1] * kGridStep, numbers[i] * kGridStep});
            }
        } else if (row) {
            const int32_t v = *row * kGridStep;
            corners.insert(corners.end(), {{v, start.h}, {v, end.h}});
        } else if (start.v != end.v) {
            const int32_t middle = (start.h + end.h) / (2 * kGridStep) * kGridStep;
            const int32_t h = via ? *via * kGridStep : middle;
            corners.insert(corners.end(), {{start.v, h}, {end.v, h}});
        }
        corners.push_back(end);

        SignalRec* signal = from.signal;
        for (size_t i = 1; i < corners.size(); ++i) {
            if (corners[i - 1] != corners[i]) {
                drawing::AddSignalLine(circuit_, signal, corners[i - 1], corners[i]);
            }
        }
        SignalRec* other = to.signal;
        if (other->groupHead != signal->groupHead &&
            !drawing::JoinSignals(circuit_, signal, other)) {
            reader.Fail("the two pins cannot be joined");
        }
        drawing::RebuildSignalSegments(circuit_, *signal);
        const std::vector<int> label = reader.Numbers("label", ',', 2);
        if (const auto name = reader.Option("name")) {
            const SxmNameOptions options = {
                .show = !reader.Flag("hidden"),
                .placeByDefault = label.empty(),
                .position =
                    label.empty() ? LPNT{} : LPNT{label[1] * kGridStep, label[0] * kGridStep}};
            if (!SxmSetSigName(signal, *name, options)) reader.Fail("the name is refused");
            ExpectJoinedByName(reader, *from.signal, *name);
        }
    }

    // stub DEVICE.PIN STEPS name=NAME [label=X,Y]: a short wire, straight on from the pin, whose
    // signal joins the others of its name.
    void Stub(StatementReader& reader) {
        PinRec& pin = FindPin(reader);
        const auto steps = reader.Integer();
        const auto name = reader.Option("name");
        if (!steps || !name) reader.Fail("a stub has a length and a name=");
        const LPNT end = pin.WireEnd();
        const LRCT& body = pin.device->body;
        const int32_t length = static_cast<int32_t>(*steps) * kGridStep;
        LPNT to = end;
        if (end.h <= body.left)
            to.h -= length;
        else if (end.h >= body.right)
            to.h += length;
        else if (end.v <= body.top)
            to.v -= length;
        else
            to.v += length;
        SignalRec* signal = pin.signal;
        drawing::AddSignalLine(circuit_, signal, end, to);
        drawing::RebuildSignalSegments(circuit_, *signal);
        const std::vector<int> label = reader.Numbers("label", ',', 2);
        const SxmNameOptions options = {
            .show = true,
            .placeByDefault = label.empty(),
            .position = label.empty() ? LPNT{} : LPNT{label[1] * kGridStep, label[0] * kGridStep}};
        if (!SxmSetSigName(signal, *name, options)) reader.Fail("the name is refused");
        ExpectJoinedByName(reader, *pin.signal, *name);
    }

    // Names join only wires whose names are shown, so a source that hides one of them would leave
    // its wire apart from the others of its name.
    void ExpectJoinedByName(StatementReader& reader, SignalRec& signal, const std::string& name) {
        if (drawing::LookupSignalByName(circuit_, name, {.reference = &signal})) {
            reader.Fail("this wire is not joined to the others named '" + name +
                        "': a hidden name joins no other wire");
        }
    }

    // text X Y "TEXT" [size=POINTS] [bold]: its top left corner at the point.
    void Text(StatementReader& reader) {
        const LPNT at = ReadPoint(reader);
        const std::string text = RequiredText(reader);
        WinFont font = SxmGetDefaultFontInfo(TextKind::MiscText);
        font.size = reader.IntegerOption("size").value_or(font.size);
        if (reader.Flag("bold")) font.style.Set(FontStyle::Bold);
        if (!drawing::AddMiscText(circuit_, 1, text, at, font, {}, RedrawMode::None)) {
            reader.Fail("the text cannot be added");
        }
    }

    // timing "NAMES" [group]: rows of the timing window for the named signals, one each or, as a
    // group, one that shows them as a number.
    void Timing(StatementReader& reader) {
        std::istringstream names(RequiredText(reader));
        const bool group = reader.Flag("group");
        bool first = true;
        for (std::string name; names >> name; first = false) {
            SignalRec* signal = drawing::LookupSignalByName(circuit_, name);
            if (!signal) reader.Fail("no signal is named '" + name + "'");
            SxmSelectObj(signal->groupHead, RedrawMode::None, {.alone = first});
        }
        Page().Menu(group ? "Timing/Add as Group" : "Timing/Add to Timing");
        drawing::ClearSelection(circuit_, kAllPages, RedrawMode::None);
    }

    // spice [DEVICE] "TEXT": the Spice field of a device, not shown on the page, or, without a
    // device, the design's.
    void Spice(const Statement& statement, StatementReader& reader) {
        const std::optional<std::string> name = reader.Word();
        const std::string text = RequiredText(reader);
        if (!name) {
            if (!SxmAttrSetObjValueByName(*circuit_.design, "Spice", text)) {
                statement.Fail("the design's Spice field cannot be set");
            }
            return;
        }
        const auto device = devices_.find(*name);
        if (device == devices_.end()) statement.Fail("no device is named '" + *name + "'");
        if (!SxmAttrSetObjValueByName(*device->second, "Spice", text) ||
            !SxmAttrSetObjVisByNum(*device->second, kFieldSpice, false)) {
            statement.Fail("the device's Spice field cannot be set");
        }
    }

    // A sub-circuit part of the source's own.
    static DevTypeRec* FindDrawn(std::string_view name) {
        for (DevTypeRec* type : drawing::InstalledTypes()) {
            if (type->name == name && type->function == Function::SubCircuit) return type;
        }
        return nullptr;
    }

    UiWindow Page() const { return UiWindow(*circuit_.Page(1)->controlWindow); }

    CircuitRec& circuit_;
    std::map<std::string, DeviceRec*, std::less<>> devices_;
    LibPartId library_;
};

// definition "PART" { ... }: the definition of a sub-circuit part that the source has drawn, with
// a port connector named for each of its pins.
void Define(CircuitRec& design, const Statement& statement) {
    StatementReader reader(statement);
    const std::string name = RequiredText(reader);
    reader.Finish();
    DevTypeRec* type = nullptr;
    for (DevTypeRec* installed : drawing::InstalledTypes()) {
        if (installed->name == name && installed->function == Function::SubCircuit)
            type = installed;
    }
    if (!type) statement.Fail("no sub-circuit part '" + name + "' is drawn before");

    CircuitRec* circuit = drawing::NewCircuit();
    drawing::CctAddPage(*circuit);
    drawing::CctSetDesign(*circuit, design.ownerDesign, design.design);
    circuit->owningType = type;
    drawing::SetCircuitName(*circuit, name);
    CircuitBuilder(*circuit).Build(statement.block);
    SxmCentrePage(*circuit, kAllPages);
    if (!drawing::BuildPortTable(*circuit) || !drawing::TypeSetSubCircuit(*type, circuit)) {
        drawing::DisposeCircuit(circuit);
        statement.Fail("the ports do not match the part's pins");
    }
}

// Where the parts that a source has built are kept: a library of the program's own folder, which
// the designs then refer to as the starter libraries are.
LibPartId ExampleParts() {
    if (const LibPartId open = OpenLibrary(kExampleParts); open != LibPartId{}) return open;
    const FilePath path(platform::ProgramDirectory() + "/libraries/" + std::string(kExampleParts) +
                        ".clf");
    LibPartId library;
    if (!BkvCreateLib(path, library, BkvCreateMode::Replace)) library = {};
    return library;
}

void ChooseExampleParts(const UiControl& list) {
    for (const std::string& item : list.Items()) {
        if (item.ends_with(std::string(kExampleParts) + ".clf")) list.Select(item);
    }
}

// build pla "FILE" | build prom "FILE" inputs=N outputs=N name=NAME | build ram address=N bits=N
// name=NAME: a part of the compiler output or the HEX file beside the source, or an empty RAM, made
// with the program's own dialogs.
void BuildPart(const std::string& folder, const Statement& statement) {
    StatementReader reader(statement);
    const std::string kind = RequiredWord(reader);
    const std::string file = kind == "ram" ? "" : folder + "/" + RequiredText(reader);
    const auto option = [&](std::string_view name) {
        const auto value = reader.Option(name);
        if (!value) reader.Fail(std::string(name) + "= is missing");
        return *value;
    };
    std::function<void(const UiWindow&)> fill;
    std::string dialogKind;
    if (kind == "pla") {
        dialogKind = "PLD from BQL";
        fill = [=](const UiWindow& dialog) {
            ExpectFileChooser(file);
            dialog.Button("Browse...").Click();
            ChooseExampleParts(dialog.Control(kPldLibraryList));
            dialog.Button("Build").Click();
        };
    } else if (kind == "prom") {
        dialogKind = "Prom";
        fill = [=, inputs = option("inputs"), outputs = option("outputs"),
                name = option("name")](const UiWindow& dialog) {
            dialog.Control(kPromInputs).Enter(inputs);
            dialog.Control(kPromOutputs).Enter(outputs);
            ChooseExampleParts(dialog.Control(kPromLibraryList));
            ExpectFileChooser(file);
            dialog.Button("Select HEX File...").Click();
            dialog.Control(kPromName).Enter(name);
            dialog.Button("Build PROM").Click();
        };
    } else if (kind == "ram") {
        dialogKind = "Ram";
        fill = [address = option("address"), bits = option("bits"),
                name = option("name")](const UiWindow& dialog) {
            dialog.Control(kRamName).Enter(name);
            ChooseExampleParts(dialog.Control(kRamLibraryList));
            dialog.Control(kRamWordBits).Enter(bits);
            dialog.Control(kRamAddressLines).Enter(address);
            dialog.Button("Build RAM").Click();
        };
    } else {
        statement.Fail("'" + kind + "' is no kind of part that can be built");
    }
    reader.Finish();
    if (ExampleParts() == LibPartId{})
        statement.Fail("the library of example parts cannot be made");
    ExpectAlert("Part Type", dialogKind);
    ExpectDialog("Synthesizer", fill);
    TaskWindow().Menu("Tools/Prom/Pld/Ram");
}

}  // namespace

CircuitRec& BuildExample(const std::string& sourcePath) {
    const auto text = platform::ReadWholeFile(sourcePath);
    if (!text) throw resources::SourceError(sourcePath + ": cannot be read");
    const std::vector<Statement> source = resources::ParseStatements(sourcePath, *text);

    CircuitRec* design = SxmNewDesign(true);
    if (!design) throw resources::SourceError(sourcePath + ": no new design");
    // Nothing runs while the design is built, so that the same source gives the same file.
    EvlSpeed speed = EvlGetSpeed(design);
    EvlSetSpeed(design, EvlSpeed::Stop);
    const std::string folder = std::filesystem::path(sourcePath).parent_path();
    library_builder::PartReader parts;
    std::vector<Statement> circuit;
    for (const Statement& statement : source) {
        if (statement.keyword == "part") {
            for (library_builder::Part& part : parts.Read({statement})) {
                DevTypeRec* type = SxmInstallType(design, *part.type);
                if (type == part.type.get()) {
                    [[maybe_unused]] DevTypeRec* installed = part.type.release();  // the design's
                }
            }
        } else if (statement.keyword == "build") {
            BuildPart(folder, statement);
        } else if (statement.keyword == "definition") {
            Define(*design, statement);
        } else if (statement.keyword == "speed") {
            speed = ReadSpeed(statement);
        } else {
            circuit.push_back(statement);
        }
    }
    // The timing window shows what the source asks for, and then again whatever is named.
    const UiWindow page(*design->Page(1)->controlWindow);
    page.Menu("Timing/Add Automatically");
    CircuitBuilder(*design).Build(circuit);
    page.Menu("Timing/Add Automatically");
    RecordFoldersBesideTheProgram(folder);
    SxmCentrePage(*design, 1);
    SxmNormalSize(*design, 1);
    harness::Idle();

    // It starts at time 0, with every signal known but the outputs of a RAM, which the design has
    // yet to write.
    EvlClear(design, 0, EvlClearMode::Reset);
    ExpectOptionalAlert("Some unknown values could not be cleared");
    EvlClearUnknowns(design);
    EvlSetSpeed(design, speed);
    return *design;
}

}  // namespace examples
