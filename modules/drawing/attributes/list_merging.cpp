/*
 * Merges the live entries of one attribute list into another under a merge rule and a frame rule.
 * AttrMergeLists pairs each source entry with its counterpart; MergeEntry settles a pair, asking
 * Decide when the values differ, and AddCopy brings over entries that have no partner. A conflict
 * leaves its pair alone and turns the result false, but the remaining entries are still merged.
 */
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"

namespace drawing {
namespace {

enum class Verdict { Keep, Take, Conflict };

// For two entries whose values differ.
Verdict Decide(const AttrEntry& destination, const AttrEntry& source, MergeRule rule) {
    if (rule == MergeRule::TakeSource || rule == MergeRule::Mirror) return Verdict::Take;
    // Any difference counts as a conflict here, so such a pair keeps its frames too.
    if (rule == MergeRule::KeepDestination) return Verdict::Conflict;

    // Ranks the two sides: a ProgramOnly value beats an ordinary one, then a shown source beats a
    // hidden destination, and equal rank is a conflict. A hidden source only fills an empty value:
    // hidden "22k" leaves "10k" in place, while shown "22k" replaces a hidden "10k".
    const bool sourceProtected = source.flags.Has(AttrFlag::ProgramOnly);
    if (destination.flags.Has(AttrFlag::ProgramOnly)) {
        return sourceProtected ? Verdict::Conflict : Verdict::Keep;
    }
    if (sourceProtected) return Verdict::Take;
    if (source.IsShown()) return destination.IsShown() ? Verdict::Conflict : Verdict::Take;
    return destination.value.empty() ? Verdict::Take : Verdict::Keep;
}

void MergeFrames(AttrEntry& destination, const AttrEntry& source, FrameRule rule) {
    auto& frames = destination.frames;
    // Copies an empty set as well, which leaves the destination without texts.
    if (rule == FrameRule::Replace) frames = source.frames;
    if (rule != FrameRule::Append || !source.IsShown()) return;
    // The same first anchor is taken to mean the frames are already there, so repeating a merge
    // does not double them.
    if (!frames.empty() && frames.front().anchor == source.frames.front().anchor) return;
    frames.insert(frames.end(), source.frames.begin(), source.frames.end());
    if (frames.size() > kMaxTextFrames) frames.resize(kMaxTextFrames);
}

// Matches by the entry's own kind, name or number, without a field table to translate between
// them.
AttrEntry* Counterpart(const AttrList& list, const AttrEntry& entry) {
    return entry.IsByName() ? AttrFindEntryByName(list, entry.name)
                            : AttrFindEntryByNum(list, entry.number);
}

void AddCopy(AttrList& list, const AttrEntry& source, FrameRule frames) {
    AttrEntry& copy = source.IsByName()
                          ? AttrListSetByName(list, source.name, source.value, source.flags)
                          : AttrListSetByNum(list, source.number, source.value, source.flags);
    MergeFrames(copy, source, frames);
}

// False for a conflict, which changes nothing.
bool MergeEntry(const CircuitRec* design, AttrEntry& destination, const AttrEntry& source,
                MergeRule rule, FrameRule frames) {
    const bool differ = destination.value != source.value;
    const Verdict verdict = differ ? Decide(destination, source, rule) : Verdict::Keep;
    if (verdict == Verdict::Conflict) return false;
    if (rule == MergeRule::CheckOnly) return true;

    MergeFrames(destination, source, frames);
    if (verdict == Verdict::Take) destination.value = source.value;
    // Also needed when the old value was kept, since frames taken from the source were measured
    // for the other text.
    if (differ) AttrRefreshFrames(design, destination);
    return true;
}

}  // namespace

bool AttrMergeLists(const CircuitRec* design, AttrList& destination, AttrList& source,
                    MergeRule rule, FrameRule frames) {
    if (rule == MergeRule::BothWays) {
        // The stronger values settle in the destination first and are then copied back. If both
        // sides show different values, the first pass reports a conflict and the second still
        // overwrites the source. The call stands left of `&&` so that it runs even then.
        const bool agreed =
            AttrMergeLists(design, destination, source, MergeRule::Stronger, frames);
        return AttrMergeLists(design, source, destination, MergeRule::TakeSource, frames) && agreed;
    }

    bool agreed = true;
    for (const AttrEntry& entry : source) {
        if (!entry.IsLive()) continue;
        if (AttrEntry* counterpart = Counterpart(destination, entry)) {
            agreed &= MergeEntry(design, *counterpart, entry, rule, frames);
        } else if (rule != MergeRule::CheckOnly) {
            AddCopy(destination, entry, frames);
        }
    }
    if (rule == MergeRule::Mirror) {
        // Entries the source lacks are marked, not erased.
        for (AttrEntry& entry : destination) {
            if (!Counterpart(source, entry)) entry.flags.Set(AttrFlag::Deleted);
        }
    }
    return agreed;
}

}  // namespace drawing
