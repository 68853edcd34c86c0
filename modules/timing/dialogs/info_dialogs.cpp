/*
 * Runs the Get Info dialog that suits a row and acts on the row only after the dialog was
 * accepted. A group's dialog edits a list of lines copied from its members, and Apply carries name
 * and order over to the group; a signal's dialog shows text and, when accepted, selects the signal
 * in the drawing. Since the row may leave the window while a dialog waits, ShowSignalInfo looks it
 * up again before touching it.
 */
#include "modules/timing/dialogs/info_dialogs.h"

#include <algorithm>

#include "modules/clients/drawing_interface.h"
#include "modules/timing/dialogs/modal_dialog.h"
#include "modules/timing/text/value_text.h"
#include "modules/timing/view/timing_window.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

class TSigInfo : public ModalDialog {
public:
    explicit TSigInfo(TDISPSIG& row) : row_(row) {}

    void WinCreateDone() override {
        CTLTITLESET(res::kSignalText, "%r %s\n%r %s", theModule, res::kSignalLabel, row_.name,
                    theModule, res::kValueLabel, FormatLiveValue(row_));
    }

private:
    TDISPSIG& row_;
};

class TGroupInfo : public ModalDialog {
public:
    explicit TGroupInfo(TDISPSIG& group) : group_(group) {
        for (const auto& member : group.members) lines_.push_back({member.get(), member->name});
    }

    void WinCreateDone() override {
        CTLTITLESET(res::kGroupName, group_.name);
        CTLTITLESET(res::kGroupValue, FormatLiveValue(group_));
        FillList();
    }

    void WINCONTROL(int id, const ControlInfo&) override {
        switch (id) {
            case res::kGroupDone: return Close(true);
            case res::kGroupCancel: return Close(false);
            case res::kPromote: return MoveTowards(lines_.begin(), lines_.end());
            case res::kDemote: return MoveTowards(lines_.rbegin(), lines_.rend());
            case res::kGroupMembers: return ReadSelection();
            default: return;
        }
    }

    void Apply() {
        const std::string name = CTLTITLEGET(res::kGroupName);
        // An empty name is not taken over; the group keeps its old one.
        if (!name.empty()) group_.SetName(name);
        // Compares addresses only. A member without a line gets the end iterator, and so sorts
        // behind those that the dialog listed.
        const auto lineOf = [&](const std::unique_ptr<TDISPSIG>& member) {
            return std::find_if(lines_.begin(), lines_.end(),
                                [&](const Line& line) { return line.member == member.get(); });
        };
        std::sort(group_.members.begin(), group_.members.end(),
                  [&](const auto& a, const auto& b) { return lineOf(a) < lineOf(b); });
    }

private:
    // One row of the list box. Its index there is its index in lines_, which FillList and
    // ReadSelection rely on. The name is a copy, and the member serves only as an identity for
    // Apply.
    struct Line {
        const TDISPSIG* member;
        std::string name;
        bool selected = false;
    };

    void Shown() override { StartTypingIn(res::kGroupName); }

    // Clearing the box loses its selection, so that is set again from the lines.
    void FillList() {
        CTLLISTCLEAR(res::kGroupMembers);
        int index = 0;
        for (const Line& line : lines_) {
            CTLLISTITEMADD(res::kGroupMembers, kListEnd, "%d:%s", index, line.name);
            if (line.selected) CTLLISTITEMSELECTEDSET(res::kGroupMembers, index);
            ++index;
        }
        EnableButtons();
    }

    void ReadSelection() {
        int index = 0;
        for (Line& line : lines_)
            line.selected = CTLLISTITEMISSELECTED(res::kGroupMembers, index++);
        EnableButtons();
    }

    // A button is of use only while some selected line has an unselected one on the side it would
    // move to. With only the second of three lines selected, both are enabled; with the first two
    // selected, the list is partitioned from the front and only Demote is. An empty list disables
    // both.
    void EnableButtons() {
        const auto selected = [](const Line& line) { return line.selected; };
        CtlEnabledSet(res::kPromote, !std::is_partitioned(lines_.begin(), lines_.end(), selected));
        CtlEnabledSet(res::kDemote, !std::is_partitioned(lines_.rbegin(), lines_.rend(), selected));
    }

    // Each selected line goes one place towards `first`, unless one is there already.
    template <typename Iterator>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): iterators go by value
    void MoveTowards(Iterator first, Iterator last) {
        // Selected lines keep their order: with B and C selected, A B C becomes B A C and then B C
        // A. Reverse iterators make the same loop move lines down.
        if (first == last || first->selected) return;
        for (Iterator line = first + 1; line != last; ++line) {
            if (line->selected) std::iter_swap(line, line - 1);
        }
        FillList();
    }

    TDISPSIG& group_;
    std::vector<Line> lines_;
};

}  // namespace

void ShowSignalInfo(TimingParent& window, TDISPSIG& row) {
    if (row.isGroup) {
        TGroupInfo dialog(row);
        if (!dialog.Run(res::kGroupInfo) || !IsListed(window.Timing(), &row)) return;
        dialog.Apply();
        window.Relayout();
    } else if (TSigInfo(row).Run(res::kSignalInfo) && IsListed(window.Timing(), &row) &&
               row.signal) {
        SxmSelectObj(row.signal, RedrawMode::Now, {.alone = true, .reveal = true});
    }
}

}  // namespace timing
