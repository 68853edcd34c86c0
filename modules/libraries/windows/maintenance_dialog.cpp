/*
 * Runs the part commands on two lists, a source and a destination, whose part windows hold the
 * chosen libraries; Source() and Destination() read them back from there. A button press arrives
 * in WINCONTROL, which runs one command and then refreshes both lists and the counts. Commands
 * check their preconditions through Require, which also writes the message line, and do their work
 * inside Attempt, whose result decides whether a series goes on. The two sides never hold the same
 * library. Closing by any route goes through Done.
 */
#include "modules/libraries/windows/maintenance_dialog.h"

#include "framework/dialogs/centred_dialog.h"
#include "framework/dialogs/message_box.h"
#include "modules/libraries/services/compaction.h"
#include "modules/libraries/services/errors.h"
#include "modules/libraries/services/open_libraries.h"
#include "resources/libraries/ids.h"

namespace libraries {
namespace {

using Direction = PartIndex::Direction;
using Outcome = TRenameDialog::Outcome;

constexpr std::string_view kReadOnly = "The library is read only.";

bool IsOlder(const LibRecord* library) { return library && library->IsOlderForm(); }

bool IsHeldElsewhere(const LibRecord* library) { return library && library->IsHeldElsewhere(); }

// A refusal for a read-only library says why, where the reason is another copy or program.
std::string ReadOnlyRefusal(const LibRecord& library, std::string_view plain) {
    if (library.IsChangedOnDisk()) return ChangedOnDiskLine(library.DisplayName());
    return library.IsHeldElsewhere() ? HeldElsewhereLine(library.DisplayName())
                                     : std::string(plain);
}

// A side without a library counts as zero parts, so ShowCounts can run while either side is empty.
size_t PartCount(const LibRecord* library) {
    return library ? library->Parts().Entries().size() : 0;
}

}  // namespace

void TMaintDialog::Run(LibRecord* source) {
    if (!Create(res::kMaintDialog)) return;
    source_.CreateOver(res::kMaintSourcePlace);
    destination_.CreateOver(res::kMaintDestinationPlace);
    // Both part windows must exist by now, because choosing a side fills its window. The
    // destination starts empty, so the source given to Run can not clash with it.
    ChooseDestination(nullptr);
    ChooseSource(source);
    WinRunCentred(*this);
}

void TMaintDialog::WINCONTROL(int id, const ControlInfo& /*info*/) {
    // With nothing selected the index becomes -1, which is no position in the list.
    const auto chosen = [&] { return LibraryAt(CTLLISTSELECTEDFIRSTINDEX(id).value_or(-1)); };
    switch (id) {
        case res::kMaintSourceChoice: return ChooseSource(chosen());
        // The cases that return have updated the display themselves or ended the dialog. Those
        // that break have changed parts and need the refresh below.
        case res::kMaintDestinationChoice: return ChooseDestination(chosen());
        case res::kMaintDone: return Done();
        case res::kMaintCopy: Copy(); break;
        case res::kMaintDelete: Delete(); break;
        case res::kMaintDuplicate:
            AskForNames("The parts to duplicate must be selected first.",
                        std::bind_front(&TMaintDialog::DuplicatePart, this));
            break;
        case res::kMaintRename:
            AskForNames("The parts to rename must be selected first.",
                        std::bind_front(&TMaintDialog::RenamePart, this));
            break;
        case res::kMaintPromote: Move(Direction::Up); break;
        case res::kMaintDemote: Move(Direction::Down); break;
        case res::kMaintSortUp: Sort(Direction::Up); break;
        case res::kMaintSortDown: Sort(Direction::Down); break;
        case res::kMaintCompact: Compact(); break;
        default: return;
    }
    // Both sides are refreshed whichever command ran, as copying and compacting change the
    // destination and the others change the source.
    source_.Refresh();
    destination_.Refresh();
    ShowCounts();
}

// The two sides

void TMaintDialog::ChooseSource(LibRecord* library) {
    // A library chosen as source is taken away from the destination, whereas choosing the source
    // as destination is refused. The destination is emptied first, so the two are never equal,
    // even for a moment.
    if (library && library == Destination()) ChooseDestination(nullptr);
    ShowSide(source_, res::kMaintSourceChoice, library);
}

void TMaintDialog::ChooseDestination(LibRecord* library) {
    const bool same = library && library == Source();
    ShowSide(destination_, res::kMaintDestinationChoice, same ? nullptr : library);
    // This must follow ShowSide, which ends in LimitForOlderForms and would overwrite the text.
    if (same) Say("Sorry.  The same library can not be the source and destination.");
}

// The names are listed afresh each time, so a refused choice also loses its highlight: with no
// library given, nothing is selected again.
void TMaintDialog::ShowSide(TPartWin& side, int choiceId, LibRecord* library) {
    CTLLISTCLEAR(choiceId);
    CtlListAdd(choiceId, kListEnd, OpenLibraryNames());
    if (library) CTLLISTITEMSELECTEDSET(choiceId, PositionOfLibrary(library));
    side.ShowLibrary(library);
    ShowCounts();
    LimitForOlderForms();
}

void TMaintDialog::ShowCounts() {
    CTLTITLESET(res::kMaintSourceCount, "%d", PartCount(Source()));
    CTLTITLESET(res::kMaintDestinationCount, "%d", PartCount(Destination()));
}

// An older source blocks the commands that change it, and copying needs both sides in the newer
// form. Compaction looks only at the destination, so an older library can still be compacted into
// a newer one. One message is shown, with the older form ranking before a library held elsewhere
// and the source before the destination; with nothing to report the line is cleared.
void TMaintDialog::LimitForOlderForms() {
    const bool source = IsOlder(Source());
    const bool destination = IsOlder(Destination());
    for (const int id :
         {res::kMaintDelete, res::kMaintDuplicate, res::kMaintPromote, res::kMaintDemote,
          res::kMaintRename, res::kMaintSortUp, res::kMaintSortDown}) {
        CtlEnabledSet(id, !source);
    }
    CtlEnabledSet(res::kMaintCopy, !source && !destination);
    CtlEnabledSet(res::kMaintCompact, !destination);

    if (source && destination) {
        Say("The source and destination libraries are in an old format.  Functionality will be "
            "limited.");
    } else if (source) {
        Say("The source library is in an old format.  Functionality will be limited.");
    } else if (destination) {
        Say("The destination library is in an old format.  Functionality will be limited.");
    } else if (IsHeldElsewhere(Source())) {
        Say(HeldElsewhereLine(Source()->DisplayName()));
    } else if (IsHeldElsewhere(Destination())) {
        Say(HeldElsewhereLine(Destination()->DisplayName()));
    } else {
        Say({});
    }
}

// The message line

void TMaintDialog::Say(std::string_view text) { ShowAtOnce(res::kMaintMessage, text); }

ProgressText TMaintDialog::Progress() { return std::bind_front(&TMaintDialog::Say, this); }

// A condition that holds clears the line, so in a chain of checks joined by && or || just the
// first failure stays visible.
bool TMaintDialog::Require(bool condition, std::string_view refusal) {
    Say(condition ? "" : refusal);
    return condition;
}

// The null check must come first, because the second call dereferences Source() for its refusal
// text even when the library turns out to be writable. That text is a temporary string, which
// lives until the whole expression ends, long enough for Require to show it.
bool TMaintDialog::RequireWritableSource() {
    return Require(Source(), "A library must be selected.") &&
           Require(!Source()->IsReadOnly(), ReadOnlyRefusal(*Source(), kReadOnly));
}

// The commands

void TMaintDialog::Copy() {
    if (!Require(Source() && Destination(), "A Source and Destination library must be selected.") ||
        !Require(!Destination()->IsReadOnly(), ReadOnlyRefusal(*Destination(), kReadOnly))) {
        return;
    }
    BeginTask(res::kTaskAddPart);
    for (const PartNumber part : source_.List().SelectionInOrder()) {
        // False comes from Cancel or from a failed Attempt, and the parts already copied stay
        // copied.
        if (!CopyPart(*Source()->Parts().Find(part))) break;
    }
    Say({});
}

// False stops the copying.
bool TMaintDialog::CopyPart(const LibIndexEntry& part) {
    const LibIndexEntry* existing = Destination()->Parts().Find(part.name);
    if (existing) {
        const MsgAnswer answer =
            MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::YesNoCancel, 0, "Over Write",
                     "Should the part '%s' be over written.", part.name);
        // No skips this part and lets the copying go on; Cancel, or any other answer, stops it.
        if (answer != MsgAnswer::Yes) return answer == MsgAnswer::No;
    }
    return Attempt([&] {
        Say(StrFormat("Copying '%s'.", part.name));
        const auto type = Source()->ReadPart(part, true);
        Say(StrFormat("Writing '%s'.", part.name));
        if (existing) {
            Destination()->ReplacePart(*existing, *type, true);
        } else {
            Destination()->AddPart(*type, true);
        }
    });
}

void TMaintDialog::Delete() {
    if (!RequireWritableSource() ||
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, "Delete Part",
                 "Deleted parts can not be recovered. OK to continue?") != MsgAnswer::Ok) {
        return;
    }
    BeginTask(res::kTaskDeletePart);
    // The numbers are copied out before the selection is cleared, as SelectionInOrder reads that
    // selection. If a deletion fails, the remaining parts are therefore left unselected.
    const std::vector<PartNumber> parts = source_.List().SelectionInOrder();
    source_.List().ClearSelection();
    for (const PartNumber number : parts) {
        // Each entry is looked up by number just before its deletion, so no reference is kept
        // across a change of the index.
        const LibIndexEntry& part = *Source()->Parts().Find(number);
        Say(StrFormat("Deleting '%s'.", part.name));
        if (!Attempt([&] { Source()->DeletePart(part); })) break;
    }
    Say({});
}

void TMaintDialog::AskForNames(std::string_view refusal, const TRenameDialog::Apply& apply) {
    if (!RequireWritableSource() || !Require(!source_.List().Selection().empty(), refusal)) return;
    // The list is refreshed after each name, so the user sees a new or renamed part while the
    // rename dialog is still up. WINCONTROL refreshes only once that dialog has ended.
    const auto applyAndShow = [&](const LibIndexEntry& part, const std::string& name) {
        const Outcome outcome = apply(part, name);
        source_.Refresh();
        return outcome;
    };
    TRenameDialog(*Source(), source_.List().SelectionInOrder(), applyAndShow).Run();
    Say({});
}

// An empty or taken name gives Correct, so that another can be entered. The copy is made by
// reading the part, changing the name in memory and adding it as a new part, which leaves the
// original as it was. A failure gives Finish.
Outcome TMaintDialog::DuplicatePart(const LibIndexEntry& part, const std::string& name) {
    if (!Require(!name.empty() && !Source()->Parts().Find(name),
                 "A new unique part name is required.")) {
        return Outcome::Correct;
    }
    BeginTask(res::kTaskAddPart);
    const bool added = Attempt([&] {
        Say(StrFormat("Reading '%s'.", part.name));
        const auto type = Source()->ReadPart(part, true);
        Say(StrFormat("Writing '%s'.", name));
        type->name = name;
        Source()->AddPart(*type, true);
    });
    return added ? Outcome::Next : Outcome::Finish;
}

Outcome TMaintDialog::RenamePart(const LibIndexEntry& part, const std::string& name) {
    if (!Require(!name.empty(), "Name must be no empty.")) return Outcome::Correct;
    // An unchanged name goes on to the next part without touching the library. The comparison is
    // exact, so a change of letter case alone is still passed on as a rename.
    if (name == part.name) return Outcome::Next;
    Say(StrFormat("Renaming '%s' to '%s'.", part.name, name));
    BeginTask(res::kTaskRenamePart);
    // Two results are kept apart: Attempt tells whether the work ran through, and this flag
    // whether the name was accepted. The first failing ends the series, the second asks again.
    bool renamed = false;
    if (!Attempt([&] { renamed = Source()->RenamePart(part, name); })) return Outcome::Finish;
    if (!renamed) Say("Name already used. Enter a new part name.");
    return renamed ? Outcome::Next : Outcome::Correct;
}

void TMaintDialog::Move(Direction direction) {
    // The selection is held by part number, so the moved parts stay selected after the refresh and
    // can be moved again by another press.
    if (RequireWritableSource())
        Source()->PartsToReorder().Move(source_.List().Selection(), direction);
}

void TMaintDialog::Sort(Direction direction) {
    if (!RequireWritableSource()) return;
    Source()->PartsToReorder().Sort(direction);
    // Showing the library anew drops the selection and returns to the top, where a plain refresh
    // would keep both.
    source_.ShowLibrary(Source());
}

void TMaintDialog::Compact() {
    // Confirmation is asked before the libraries are checked. The two null checks must stay ahead
    // of the read-only test, which dereferences the destination. The source may be read only, as
    // no writable source is required here.
    if (MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 0, "Compact Library",
                 "Please confirm that the source library should be compacted.") != MsgAnswer::Ok ||
        !Require(Source(), "No library selected to compact.") ||
        !Require(Destination(), "No target library selected to compact into.") ||
        !Require(!Destination()->IsReadOnly(),
                 ReadOnlyRefusal(*Destination(), "The target library is read only.")) ||
        !Require(PartCount(Destination()) == 0,
                 "The target library to compact into must be empty.")) {
        return;
    }
    BeginTask(res::kTaskAddPart);
    // Progress texts use the same message line, so this last call replaces them, with nothing on
    // success or with the error.
    Require(CompactInto(*Source(), *Destination(), Progress()), "Error during compaction.");
}

void TMaintDialog::Done() {
    // The lists let go of their libraries before the indexes are updated. The dialog must still be
    // open at that point, because progress is written to its message line.
    source_.ShowLibrary(nullptr);
    destination_.ShowLibrary(nullptr);
    UpdateAllIndexes(Progress());
    WINMODALEXIT();
}

}  // namespace libraries
