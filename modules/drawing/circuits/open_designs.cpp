/*
 * Keeps the module's record of open designs, of the circuits in use and of two scratch designs,
 * and gives circuits their names and window titles. The shared state is one DesignState and two
 * file-level pointers, none of which may outlive the circuit it points to, so ForgetCircuit clears
 * them all when a circuit is freed. The scratch designs are made on demand and may come to belong
 * to another design; they are cut loose from it before it goes. Titles are worked out from the
 * circuit each time, so a change of name is stored first and the windows are renewed after it.
 */
#include "modules/drawing/circuits/open_designs.h"

#include <algorithm>

#include "core/paths/file_path.h"
#include "modules/clients/circuit_notifications.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoFieldTable = 5128;
constexpr ErrorCode kErrNamingScanFailed = 5225;
constexpr size_t kMaxTitleLength = 255;

// Null until first asked for, and null again once ForgetCircuit has seen the circuit go, after
// which the next request makes a new one.
CircuitRec* placementDesign = nullptr;
CircuitRec* scrapDesign = nullptr;

// Clients are not told of it: it is no design of the user's.
CircuitRec* NewScratchDesign() {
    auto* circuit = NewObject<CircuitRec>();
    CctInit(*circuit);
    CctAddPage(*circuit);
    return circuit;
}

// After the design's file, the path of a sub-circuit follows without the design's name.
std::string CircuitPartOfTitle(const CircuitRec& circuit, bool afterFile) {
    std::string title = GetCircuitTitle(circuit).substr(0, kMaxTitleLength);
    if (!afterFile) return title;
    // With no separator the search gives npos, which min turns into the title's length, so the
    // result is empty where substr would otherwise throw. A title of "Main/U1" leaves "/U1".
    return title.substr(std::min(title.find_first_of("\\/:"), title.size()));
}

void SetWindowTitles(CircuitRec& circuit) {
    if (!HasOpenWindows(circuit)) return;
    constexpr char kGap[] = "   ";
    const FilePath& file = *circuit.design->filePath;
    const bool hasFile = !file.FILEBASENAMEGET().empty();
    // For an unsaved design titled "Design1.cct", page 2 reads "Design1.cct   Pg 2:" and the
    // page's own title, with a gap at either end. With a file, the whole path comes first instead.
    const std::string lead = (hasFile ? file.FILEDISPLAYGET(EFILEDISPLAY::WholePath) : "") + kGap +
                             CircuitPartOfTitle(circuit, hasFile) + kGap;
    for (int number = 1; number <= circuit.PageCount(); ++number) {
        PageRec* page = circuit.Page(number);
        if (!page || !Editor().PageHasWindow(*page)) continue;
        Editor().SetPageWindowTitle(
            *page, lead + "Pg " + std::to_string(number) + ":" + page->title + kGap);
    }
}

}  // namespace

DesignState& Designs() {
    static DesignState state;
    return state;
}

// Removing first keeps each design in the list once and moves one added again to the front: adding
// B to A, B gives B, A.
void DesignListAdd(CircuitRec& design) {
    DesignListRemove(design);
    Designs().openDesigns.insert(Designs().openDesigns.begin(), &design);
}

void DesignListRemove(CircuitRec& design) { std::erase(Designs().openDesigns, &design); }

void ForgetCircuit(CircuitRec& circuit) {
    DesignState& state = Designs();
    DesignListRemove(circuit);
    // Has to come before the loop, which clears activeCircuit and with it the means to tell
    // whether the page number belonged to this circuit.
    if (state.activeCircuit == &circuit) state.activePage = 0;
    for (CircuitRec** slot : {&state.currentCircuit, &state.activeCircuit, &state.focusCircuit,
                              &placementDesign, &scrapDesign}) {
        if (*slot == &circuit) *slot = nullptr;
    }
    // Runs after the loop, so a scratch design that is itself being freed is already out of its
    // slot and is not touched.
    ReleaseScratchDesigns(circuit);
}

CircuitRec* NewDesign(bool show) {
    CircuitRec* design = NewCircuit();
    // A failure is recorded but does not stop the work: the caller still gets a design, listed and
    // with its page.
    if (!AttrBuildDesignTable(*design)) ErrorSet(kErrNoFieldTable, design);
    Editor().PageSetupChange(*design);
    AttrListSetByNum(design->attributes, kFieldCctName, MakeUntitledName());
    AddPageWithWindow(*design, show);
    DesignListAdd(*design);
    design->flags.Set(CircuitFlag::Fresh);
    MarkDesignChanged(*design, ChangeLevel::Redraw);
    return design;
}

CircuitRec& PlacementDesign() {
    if (!placementDesign) placementDesign = NewScratchDesign();
    return *placementDesign;
}

CircuitRec& ScrapDesign() {
    if (!scrapDesign) {
        scrapDesign = NewScratchDesign();
        scrapDesign->designFlags.Set(DesignFlag::Locked);
    }
    return *scrapDesign;
}

// Makes neither design: a slot still null equals no circuit's address.
bool IsScratchDesign(const CircuitRec& circuit) {
    return &circuit == placementDesign || &circuit == scrapDesign;
}

void ReleaseScratchDesigns(const CircuitRec& design) {
    for (CircuitRec* scratch : {placementDesign, scrapDesign}) {
        if (!scratch || scratch == &design) continue;
        if (scratch->design == &design) {
            // The table and flags are taken while the old design can still be read. A scratch
            // design with a field table of its own keeps it.
            if (!scratch->fieldTable) scratch->fieldTable = AttrCopyTable(design.fieldTable.get());
            // Only the hierarchy mode bits are replaced. With a mask of 0110, scratch flags 1011
            // and design flags 0100 give 1001 | 0100 = 1101.
            scratch->designFlags = scratch->designFlags.Without(kHierarchyModeFlags) |
                                   (design.designFlags & kHierarchyModeFlags);
            CctSetDesign(*scratch, scratch, scratch);
        } else if (scratch->ownerDesign == &design) {
            // Here only the owner was the departing design, so the design the scratch circuit
            // already has is passed on unchanged.
            CctSetDesign(*scratch, scratch, scratch->design);
        }
    }
}

void DisposeScratchDesigns() {
    DisposeCircuit(placementDesign);
    DisposeCircuit(scrapDesign);
}

// Each call uses up a number, including those GetCircuitTitle makes for a circuit with nothing
// else to be called by.
std::string MakeUntitledName() {
    return GetResString(res::kUntitledDesign) + std::to_string(Designs().untitledCounter++) +
           ".cct";
}

std::string GetCircuitTitle(const CircuitRec& circuit) {
    if (circuit.parentDevice) return ObjectNameString(circuit.parentDevice, true);
    const std::string_view name = AttrListGetByNum(circuit.attributes, kFieldCctName);
    if (!name.empty()) return std::string(name);
    // An empty name field counts as none. The circuit of a type named ADDER is then titled
    // "#ADDER".
    return circuit.owningType ? "#" + circuit.owningType->name : MakeUntitledName();
}

// A name given for a circuit that is not a design is ignored, though its titles are still renewed.
// The result is false only when the scan fails, and by then the name has been stored.
bool SetCircuitName(CircuitRec& circuit, std::string_view name, bool subCircuits) {
    if (!name.empty() && circuit.IsDesign()) {
        AttrListSetByNum(circuit.attributes, kFieldCctName,
                         std::string(name.substr(0, kMaxTitleLength)));
    }
    const auto retitle = [](Record& object) {
        SetWindowTitles(*object.as<CircuitRec>());
        SxmNotify(mSxmNotENVIR, Kind::Circuit, &object, &object);
        // True lets the scan go on to the next circuit.
        return true;
    };
    const WalkMode mode = subCircuits ? WalkMode::OpenCircuits : WalkMode::OneLevel;
    // Without a window on the circuit itself nothing inside it is scanned, whatever subCircuits
    // says; the circuit's own notification is still sent.
    const bool scanned = HasOpenWindows(circuit)
                             ? ScanCircuit(circuit, Visit::Circuits, mode, retitle)
                             : retitle(circuit);
    if (!scanned) ErrorSet(kErrNamingScanFailed, &circuit);
    return scanned;
}

}  // namespace drawing
