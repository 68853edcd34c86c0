/*
 * Runs the packaging commands over a whole design or one level: entering the names that are there,
 * giving new ones, and reporting free units. A command readies a Packager table, lets a
 * PackagingPass walk the circuits and hand over the gates, then records the outcome in the
 * design's packaging state. The table must exist before the pass is made, because the pass keeps
 * the pointer it finds then. Commands that give new names start from a deleted table and clear the
 * undo history afterwards.
 */
#include "modules/drawing/packaging/packaging_commands.h"

#include <cerrno>
#include <string>

#include "core/paths/file_path.h"
#include "modules/clients/packager_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/hierarchy/instance_circuits.h"
#include "modules/drawing/packaging/packaging_pass.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/undo/undo.h"
#include "platform/file.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrPrefixMissing = 6946;
constexpr ErrorCode kErrReportNotOpened = 6986;
constexpr ErrorCode kErrReportNotWritten = 6989;
constexpr ErrorCode kErrBlockNameNotCleared = 7002;

// A failed run may leave the table half filled, so it is deleted and packaging goes off instead of
// the table being marked valid.
bool FinishTable(CircuitRec& circuit, bool complete) {
    if (complete) {
        SetPackagingFlag(circuit, true);
    } else {
        AbandonPackaging(circuit);
    }
    return complete;
}

// A block whose parts are packaged is in no package itself.
bool ClearBlockName(AnyDevice& block) {
    // A block without a name needs no change, and the entry looked up below is then known to hold
    // a value.
    if (AttrListGetByNum(block.attributes, kFieldInstName).empty()) return true;
    AttrEntry& entry = *AttrFindEntryByNum(block.attributes, kFieldInstName);
    // The old name is not in the new table, so it must not be taken out of that.
    entry.value.clear();
    // With the stored value already empty, PackagingBeforeFieldChange finds old and new text equal
    // and leaves the table alone.
    if (AttrSetObjValueKeepVis(block, entry, {})) return true;
    ErrorSet(kErrBlockNameNotCleared, &block);
    return false;
}

// Enters the gates that keep their names, then names the others.
bool AssignNames(CircuitRec& circuit, PackagingPass pass, bool keepPackaged) {
    // The prefixes are loaded into this function's own copy of the pass, before the lambdas use
    // it.
    if (!pass.LoadPrefixes()) {
        ErrorSet(kErrPrefixMissing, &circuit);
        return false;
    }
    const ScopedProgress progress(&circuit, res::kProgressRepackaging);
    const auto keeps = [keepPackaged](const AnyDevice& gate) {
        return keepPackaged && PackageAttrCount(gate) != PackageLevel::Unpackaged;
    };
    int total = 0;
    int done = 0;
    // Counts the gates to be named while entering the kept ones, so the total is known before the
    // first progress call. With 4 gates to name, progress runs from 0 of 4 to 3 of 4.
    const auto enter = [&](AnyDevice& gate) {
        if (keeps(gate)) return pass.PackagerPutGate(gate, true);
        ++total;
        return true;
    };
    const auto assign = [&](AnyDevice& gate) {
        if (keeps(gate)) return true;
        Editor().SxmProgressPercent(done++, total);
        return pass.PackagerAssignName(gate);
    };
    // Two walks are needed: kept names must be in the table before a new one is drawn, or a gate
    // early in the walk could be given the name of a kept gate further on. ClearBlockName runs
    // only in a design-wide pass, as a level pass enters no blocks.
    return pass.PackagingWalkCircuit(circuit, enter) &&
           pass.PackagingWalkCircuit(circuit, assign, ClearBlockName);
}

// A line for each package: its name, its part and its free units.
std::string UnusedGatesText(PkgTable* table) {
    std::string text;
    std::string package;
    for (auto gate = PkgUnusedGatesNext(table, true); gate;
         gate = PkgUnusedGatesNext(table, false)) {
        // Relies on the free gates of a package coming one after another. Units A and B of package
        // U1 with part P give "U1", tab, "P", tab, "A B"; a change of package starts a new line.
        if (!text.empty() && gate->package == package) {
            text += ' ';
        } else {
            text += (text.empty() ? "" : "\n") + gate->package + '\t' + gate->part + '\t';
        }
        text += gate->unit;
        package = gate->package;
    }
    return text;
}

void WriteReport(const FilePath& path, std::string_view text) {
    platform::FileReplacement file(path.FILESTRINGGET(), platform::FileMode::Text);
    if (!file) return Dialogs().FileIOErrorAlert(errno, kErrReportNotOpened);
    FilePath backup = path;
    backup.FILETYPESET("bak");
    // A failed write skips the commit, and either failure gives the same alert.
    if (!file.Stream().Write(text) || !file.Commit(backup.FILESTRINGGET())) {
        Dialogs().FileIOErrorAlert(errno, kErrReportNotWritten);
    }
}

}  // namespace

// Adds to a design table that already exists; RescanDesignPackaging deletes it first to start
// empty. The walk covers the whole design, whichever of its circuits is passed in.
bool RepackDesign(CircuitRec& circuit) {
    if (!PackagingAvailable(circuit) || !EnsureDesignPackageTable(circuit)) {
        return FinishTable(circuit, false);
    }
    const auto pass = PackagingPass::ForDesign(circuit);
    const auto enter = [&pass](AnyDevice& gate) { return pass.PackagerPutGate(gate, true); };
    return FinishTable(circuit, pass.PackagingWalkCircuit(*circuit.design, enter));
}

void RescanDesignPackaging(CircuitRec& circuit, bool ask) {
    if (ask && !Dialogs().AskRes(res::kAskRescanPackaging)) return;
    DeleteDesignPackageTable(*circuit.design);
    // The result is not returned; RebuildStaleTable reads it from the table's valid flag.
    RepackDesign(circuit);
}

bool RepackageDesign(CircuitRec& circuit) {
    CircuitRec& design = *circuit.design;
    DeleteDesignPackageTable(design);
    const bool complete = PackagingAvailable(design) && EnsureDesignPackageTable(design) &&
                          AssignNames(design, PackagingPass::ForDesign(design), true);
    // In a flat design the level's names have just changed.
    DeleteAllLevelNameTables(design);
    // Done after a failed run too, since some gates may have been renamed before it stopped.
    UndoClear(design, UndoScope::Design);
    return FinishTable(design, complete);
}

void ConfirmRepack(CircuitRec& circuit) {
    if (Dialogs().AskRes(res::kAskRepackage)) RepackageDesign(circuit);
}

void RenameLevelDevices(CircuitRec& circuit) {
    if (!Dialogs().AskRes(IsFlat(circuit) ? res::kAskRenameFlatLevel : res::kAskRenameLevel))
        return;
    DeleteLevelNameTable(circuit);
    if (EnsureLevelNameTable(circuit))
        AssignNames(circuit, PackagingPass::ForLevel(circuit), false);
    // In a flat design Name is also the package name, so the design's table no longer matches the
    // parts.
    if (IsFlat(circuit)) AbandonPackaging(circuit);
    UndoClear(circuit, UndoScope::Design);
}

void WriteUnusedGates(CircuitRec& circuit) {
    if (!PackagingAvailable(circuit)) return Dialogs().AlertRes(res::kPackagingUnavailable);
    const CircuitRec& design = *circuit.design;
    // The valid flag and the table are separate, so both are checked. If the user goes on without
    // a table, the report is empty.
    const bool current = PackageTableValid(design) && design.packageTable;
    if (!current && !Dialogs().AskRes(res::kAskUseStalePackageTable)) return;

    FilePath path;
    Files().SetCctFilePathDefaults(path);
    path.FILEFULLNAMESET(AttrListGetByNum(design.attributes, kFieldCctName));
    path.FILETYPESET(GetResString(res::kFreeReportType));
    if (!Dialogs().ChooseSaveFile(path, res::kSaveFreeReportPrompt, "Text Files;txt;txt")) return;
    WriteReport(path, design.packageTable ? UnusedGatesText(design.packageTable) : "");
}

}  // namespace drawing
