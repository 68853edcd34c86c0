/*
 * Keeps each row tied to the net it shows while the circuit is edited. A bound net and its entry
 * point at each other, and both links are changed together. Notices about signals release, move or
 * mark entries and clear rebindDone; RebindDispSigs later looks the marked ones up again. An entry
 * that has lost its net or its name leaves the list, but is set aside while the circuit's undo or
 * redo may bring it back, and then returns to its old place.
 */
#include "modules/timing/rows/binding.h"

#include <utility>

#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_interface.h"

namespace timing {
namespace {

// What was kept while the net was shown before has a gap after it, and would replay wrongly.
void DropHistory(SignalRec& net) {
    if (net.state->eventCount == 0) return;
    const SimulationArea& events = net.circuit->sim;
    // Walks from the head up to the next event to come, so events still due are not touched.
    for (EvlEvent* at = events.head; at != events.next;) {
        // The walk moves on before the event is disposed of, because its link cannot be read
        // afterwards.
        EvlEvent* event = std::exchange(at, at->later);
        if (event->target == &net) EvlDisposeEvent(net.circuit, event);
    }
}

// Cuts both links, but leaves the token, page, circuit and name in the entry, since later look-ups
// search by them. Releasing an entry that has no signal is harmless.
void Release(TDISPSIG& entry) {
    if (entry.signal) std::exchange(entry.signal, nullptr)->Show(nullptr);
    entry.lost = true;
    entry.owner.undo.reset();
}

SignalRec* ByToken(const TDISPSIG& entry) {
    return entry.token > 0 ? SxmLookSigByToken(*entry.circuit, kAllPages, entry.token) : nullptr;
}

SignalRec* ByName(const TDISPSIG& entry, int page) {
    if (entry.sigName.empty()) return nullptr;
    return SxmLookSigByName(*entry.circuit, page, nullptr, entry.sigName);
}

// A lost entry is searched by token, then by name on its own page alone. One already visited keeps
// its signal. Otherwise the token comes first only if the entry is confirmed; an unconfirmed one
// goes by its name, first on its page and then on all pages, and falls back on the signal it has.
SignalRec* LookUp(const TDISPSIG& entry) {
    if (entry.lost) {
        SignalRec* found = ByToken(entry);
        return found ? found : ByName(entry, entry.page);
    }
    if (entry.visited) return entry.signal;
    SignalRec* found = entry.confirmed ? ByToken(entry) : nullptr;
    if (!found) found = ByName(entry, entry.page);
    if (!found) found = ByName(entry, kAllPages);
    return found ? found : entry.signal;
}

bool HasOwnName(SignalRec& signal) {
    return !SxmInfo(&signal, info::kName).empty() && !SxmInfo(&signal, info::kNameFollowsType);
}

// False if the signal no longer has a name of its own.
bool RefreshDispSigName(TDISPSIG& entry) {
    if (!HasOwnName(*entry.signal)) return false;
    const std::string shortName(SxmInfo(entry.signal, info::kName));
    // The short name is kept for look-ups, even when the row shows the hierarchical one.
    entry.sigName = shortName;
    entry.SetName(DisplayName(entry.owner, *entry.signal));
    return true;
}

bool NeedsRebinding(const TDISPSIG& entry) {
    // An entry with neither a signal nor the lost mark is a group of the user's own, which has no
    // net to look for.
    if (!entry.signal) return entry.lost;
    return !entry.visited || !entry.confirmed || !entry.signal->IsGroupHead();
}

void Rebind(TDISPSIG& entry) {
    SignalRec* found = LookUp(entry);
    // Rows are bound to the head of a net, so any signal of the net that the look-up finds leads
    // to the same one.
    SignalRec* net = found ? found->groupHead : nullptr;
    entry.visited = true;
    if (!net || net != entry.signal) {
        // The old net is let go before the new one is judged. If the new one is already shown, or
        // is a bus where a signal is wanted or the reverse, the entry stays lost and TakeObsolete
        // removes it.
        Release(entry);
        if (!net || net->Display() || net->IsBus() != entry.isGroup) return;
        BindDispSig(entry, *net);
    }
    // An unconfirmed entry whose signal has no name of its own stays unconfirmed, which makes it
    // obsolete.
    if (RefreshDispSigName(entry)) entry.confirmed = true;
}

bool IsObsolete(const std::unique_ptr<TDISPSIG>& entry) {
    return entry->lost || !entry->confirmed || (entry->isGroup && entry->members.empty());
}

// Whether an undo of the circuit's edits may yet bring back the net, or its name, that went with
// one of them.
bool CanComeBack(const TDISPSIG& entry) {
    // An entry with a token depends on its circuit having anything to undo or redo. A group
    // without a token can return if one of its members set aside can.
    if (entry.token > 0) return entry.circuit->undo || entry.circuit->redo;
    return entry.isGroup &&
           std::any_of(entry.setAside.begin(), entry.setAside.end(),
                       [](const SetAside& kept) { return CanComeBack(*kept.entry); });
}

// Out of the list with those that are obsolete; those that may come back go aside, with where
// they were.
void TakeObsolete(DispSigList& list, std::vector<SetAside>& aside) {
    for (size_t index = 0; index < list.size(); ++index) {
        std::unique_ptr<TDISPSIG>& entry = list[index];
        if (!IsObsolete(entry)) continue;
        if (!CanComeBack(*entry)) {
            // The slot is emptied but stays in the list until the loop ends, so that sizes and
            // indexes hold for the entries after it.
            entry.reset();
            continue;
        }
        // Its nets may stay, and be shown by others meanwhile. A group of the user's own has none.
        if (entry->token > 0) Release(*entry);
        for (const auto& member : entry->members) Release(*member);
        // The place is kept as the number of entries that followed. In A B C D, if B and C go, B
        // gets 4 - 1 - 1 = 2 and C gets 1.
        aside.push_back({std::move(entry), list.size() - 1 - index});
    }
    std::erase(list, nullptr);
}

bool BringBackInto(DispSigList& list, std::vector<SetAside>& aside);

// Binds an entry that went to its net again, if that is back and not shown. A group comes back with
// the members that come back.
bool BringBack(TDISPSIG& entry) {
    if (entry.lost) {
        // Unlike in LookUp, only the token counts here: a different net that now bears the old
        // name does not bring the row back.
        SignalRec* found = ByToken(entry);
        SignalRec* net = found ? found->groupHead : nullptr;
        if (!net || net->Display() || net->IsBus() != entry.isGroup || !HasOwnName(*net)) {
            return false;
        }
        BindDispSig(entry, *net);
        RefreshDispSigName(entry);
        entry.confirmed = entry.visited = true;
    }
    if (!entry.isGroup) return true;
    for (const auto& member : entry.members) {
        if (member->lost) BringBack(*member);
    }
    // Members that are still lost move to the group's own store, so the group can return with the
    // rest. A group left with no members does not return.
    TakeObsolete(entry.members, entry.setAside);
    BringBackInto(entry.members, entry.setAside);
    return !entry.members.empty();
}

// True if any came back. Those of the same list come back in the order of their places, so that
// each finds the ones that followed it.
bool BringBackInto(DispSigList& list, std::vector<SetAside>& aside) {
    if (aside.empty()) return false;
    std::stable_sort(aside.begin(), aside.end(),
                     [](const SetAside& a, const SetAside& b) { return a.after < b.after; });
    bool any = false;
    for (SetAside& kept : aside) {
        // An entry may return only after its net has been seen to go. Without this, a row removed
        // because its net lost its name would be bound again while that net is still there. This
        // pass merely notes the absence; the return comes in a later one.
        if (!kept.netGone) {
            kept.netGone = kept.entry->token <= 0 || !ByToken(*kept.entry);
            continue;
        }
        if (!BringBack(*kept.entry)) continue;
        // Continuing with A D left of A B C D: C has 1 after it and goes to place 2 - 1 = 1,
        // giving A C D; then B has 2 and goes to 3 - 2 = 1, giving A B C D. If the list is now
        // shorter than the count, the entry goes to the front.
        const size_t place = list.size() - std::min(kept.after, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), std::move(kept.entry));
        any = true;
    }
    // Entries that came back were moved out and are null here; they go along with those that no
    // undo can bring back.
    std::erase_if(aside,
                  [](const SetAside& kept) { return !kept.entry || !CanComeBack(*kept.entry); });
    return any;
}

bool HasSetAside(const TTIMINGREC& record) {
    return !record.setAside.empty() ||
           std::any_of(record.rows.begin(), record.rows.end(),
                       [](const auto& row) { return !row->setAside.empty(); });
}

bool Awaits(const std::vector<SetAside>& aside, const SignalRec& signal) {
    return std::any_of(aside.begin(), aside.end(), [&](const SetAside& kept) {
        // While the net has not been seen to go, its entry does not claim it, and the signal may
        // get a new row.
        if (!kept.netGone) return false;
        const TDISPSIG& entry = *kept.entry;
        const auto awaits = [&](const auto& member) {
            return member->lost && member->circuit == signal.circuit &&
                   member->token == signal.token;
        };
        return (entry.lost && entry.circuit == signal.circuit && entry.token == signal.token) ||
               std::any_of(entry.members.begin(), entry.members.end(), awaits) ||
               Awaits(entry.setAside, signal);
    });
}

// Goes down into the stores of groups that are themselves set aside, as a member there may wait
// for the same net.
void MarkGone(std::vector<SetAside>& aside, const SignalRec& signal) {
    for (SetAside& kept : aside) {
        const TDISPSIG& entry = *kept.entry;
        if (entry.circuit == signal.circuit && entry.token == signal.token) kept.netGone = true;
        MarkGone(kept.entry->setAside, signal);
    }
}

void Forget(std::vector<SetAside>& aside, const CircuitRec& circuit) {
    for (SetAside& kept : aside) {
        TDISPSIG& entry = *kept.entry;
        std::erase_if(entry.members,
                      [&](const auto& member) { return member->circuit == &circuit; });
        // The inner stores are cleared first, because whether a group without a token can come
        // back depends on what is left in its own.
        Forget(entry.setAside, circuit);
    }
    std::erase_if(aside, [&](const SetAside& kept) {
        return kept.entry->circuit == &circuit || !CanComeBack(*kept.entry);
    });
}

}  // namespace

void BindDispSig(TDISPSIG& entry, SignalRec& net) {
    // The caller must make sure that the net has no other row. Old events go first, and the
    // history then starts from the present value and time, so the row claims nothing about the
    // time before. The visited and confirmed marks are left to the caller.
    DropHistory(net);
    net.Show(&entry);
    net.state->values.historyStart = net.state->values.newValue;
    entry.signal = &net;
    entry.circuit = net.circuit;
    entry.token = net.token;
    entry.page = net.page;
    entry.sigName = SxmInfo(&net, info::kName);
    entry.lost = false;
    entry.startTime = entry.owner.Now();
}

std::string DisplayName(const TTIMINGREC& record, SignalRec& signal) {
    const bool isShort = record.design.timing.flags.Has(TimingFlag::ShortNames);
    return std::string(SxmInfo(&signal, isShort ? info::kName : info::kHierName));
}

TDISPSIG* FindDispSig(const SignalRec& signal) {
    // A signal that is not the head of its net has its row at the head.
    return signal.Display() ? signal.Display() : signal.groupHead->Display();
}

bool IsAwaited(TTIMINGREC& record, SignalRec& signal) {
    const bool setAside = Awaits(record.setAside, signal) ||
                          std::any_of(record.rows.begin(), record.rows.end(), [&](const auto& row) {
                              return Awaits(row->setAside, signal);
                          });
    if (setAside) {
        // The signal is back, so the next rebinding has to run to return its row.
        record.rebindDone = false;
        return true;
    }
    // After a completed rebinding no lost entry is left in the lists, so the search can be
    // skipped.
    if (record.rebindDone) return false;
    const std::string name(SxmInfo(&signal, info::kName));
    for (const TDISPSIG* entry : AllDispSigs(record)) {
        if (!entry->lost || entry->circuit != signal.circuit) continue;
        if (entry->token == signal.token) return true;
        if (entry->page == signal.page && entry->sigName == name) return true;
    }
    return false;
}

void UnbindDispSig(SignalRec& signal) {
    // Looks at the signal's own entry, not the head's: if a mere member of a net goes, the row of
    // the net stays.
    if (TDISPSIG* entry = signal.Display()) {
        Release(*entry);
        entry->owner.rebindDone = false;
    }
    if (TTIMINGREC* record = RecordOf(signal.circuit)) {
        // Done even when the signal has no row, since an entry set aside may have been waiting for
        // it to go.
        MarkGone(record->setAside, signal);
        for (const auto& row : record->rows) MarkGone(row->setAside, signal);
    }
}

void MergeDispSig(SignalRec& absorbed, SignalRec& survivor) {
    SignalRec& net = *survivor.groupHead;
    TDISPSIG* entry = absorbed.Display();
    // There is nothing to hand over if the absorbed signal has no row, or is itself the head of
    // the survivor's net.
    if (!entry || &net == &absorbed) return UnbindDispSig(absorbed);
    // A net has one row at most. The survivor keeps its own, and the absorbed signal's row loses
    // its net.
    if (net.Display()) {
        DropHistory(absorbed);
        return UnbindDispSig(absorbed);
    }
    // Nothing was kept of the survivor's own past, so the events it takes are all of the row's, and
    // the net goes on from the values that the row shows; a change that the merge brings is a
    // change from those.
    net.state->values = absorbed.state->values;
    absorbed.Show(nullptr);
    net.Show(entry);
    entry->signal = &net;
    entry->token = net.token;
    entry->page = net.page;
    // The net may now bear another name, so the next rebinding checks the entry by name, not by
    // token.
    entry->confirmed = entry->visited = entry->owner.rebindDone = false;
}

void UncheckDispSig(SignalRec& signal) {
    if (TDISPSIG* entry = FindDispSig(signal)) entry->visited = entry->owner.rebindDone = false;
}

// Clears confirmed but not visited: if that was set, the entry keeps its signal and just has its
// name checked. UncheckDispSig, in contrast, makes the net be looked up again.
bool UnconfirmDispSig(SignalRec& signal) {
    TDISPSIG* entry = FindDispSig(signal);
    if (entry) entry->confirmed = entry->owner.rebindDone = false;
    return entry != nullptr;
}

void UnconfirmAllDispSigs(TTIMINGREC& record) {
    for (TDISPSIG* entry : AllDispSigs(record)) {
        if (entry->signal) UnconfirmDispSig(*entry->signal);
    }
}

bool RebindDispSigs(TTIMINGREC& record) {
    // Repeated calls cost nothing until something clears the mark again.
    if (std::exchange(record.rebindDone, true)) return false;
    bool changed = false;
    for (TDISPSIG* entry : AllDispSigs(record)) {
        if (!NeedsRebinding(*entry)) continue;
        Rebind(*entry);
        changed = true;
    }
    // Counted before entries are taken out, so that a removal alone is reported as a change.
    const size_t count = AllDispSigs(record).size();
    for (const auto& row : record.rows) {
        // Members go before the rows, because a group that loses its last member here has to be
        // found obsolete below.
        TakeObsolete(row->members, row->setAside);
        changed |= BringBackInto(row->members, row->setAside);
    }
    TakeObsolete(record.rows, record.setAside);
    changed |= BringBackInto(record.rows, record.setAside);
    return changed || AllDispSigs(record).size() != count;
}

void LookForSetAside(TTIMINGREC& record) {
    if (HasSetAside(record)) record.rebindDone = false;
}

void ForgetSetAside(TTIMINGREC& record, const CircuitRec& circuit) {
    Forget(record.setAside, circuit);
    for (const auto& row : record.rows) Forget(row->setAside, circuit);
}

}  // namespace timing
