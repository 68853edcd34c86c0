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
    for (EvlEvent* at = events.head; at != events.next;) {
        EvlEvent* event = std::exchange(at, at->later);
        if (event->target == &net) EvlDisposeEvent(net.circuit, event);
    }
}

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

// False if the signal no longer has a name of its own.
bool RefreshDispSigName(TDISPSIG& entry) {
    const std::string shortName(SxmInfo(entry.signal, info::kName));
    if (shortName.empty() || SxmInfo(entry.signal, info::kNameFollowsType)) return false;
    entry.sigName = shortName;
    entry.SetName(DisplayName(entry.owner, *entry.signal));
    return true;
}

bool NeedsRebinding(const TDISPSIG& entry) {
    if (!entry.signal) return entry.lost;
    return !entry.visited || !entry.confirmed || !entry.signal->IsGroupHead();
}

void Rebind(TDISPSIG& entry) {
    SignalRec* found = LookUp(entry);
    SignalRec* net = found ? found->groupHead : nullptr;
    entry.visited = true;
    if (!net || net != entry.signal) {
        Release(entry);
        if (!net || net->Display() || net->IsBus() != entry.isGroup) return;
        BindDispSig(entry, *net);
    }
    if (RefreshDispSigName(entry)) entry.confirmed = true;
}

bool IsObsolete(const std::unique_ptr<TDISPSIG>& entry) {
    return entry->lost || !entry->confirmed || (entry->isGroup && entry->members.empty());
}

}  // namespace

void BindDispSig(TDISPSIG& entry, SignalRec& net) {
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
    return signal.Display() ? signal.Display() : signal.groupHead->Display();
}

bool IsAwaited(const TTIMINGREC& record, SignalRec& signal) {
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
    if (TDISPSIG* entry = signal.Display()) {
        Release(*entry);
        entry->owner.rebindDone = false;
    }
}

void UncheckDispSig(SignalRec& signal) {
    if (TDISPSIG* entry = FindDispSig(signal)) entry->visited = entry->owner.rebindDone = false;
}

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
    if (std::exchange(record.rebindDone, true)) return false;
    bool changed = false;
    for (TDISPSIG* entry : AllDispSigs(record)) {
        if (!NeedsRebinding(*entry)) continue;
        Rebind(*entry);
        changed = true;
    }
    for (const auto& row : record.rows) std::erase_if(row->members, IsObsolete);
    return std::erase_if(record.rows, IsObsolete) > 0 || changed;
}

}  // namespace timing
