// Check boxes and radio buttons.
#include <optional>

#include "framework/controls/native_control.h"

namespace {

// Controls with higher ids take no part in radio groups.
constexpr int kLastGroupedId = 255;

void SetChecked(const WinWindow& window, int id, bool checked) {
    if (platform::Control* control = NativeControl(window, id)) control->SetChecked(checked);
}

std::optional<LRCT> GroupBoxAround(const WinWindow& window, LPNT point) {
    for (int id = 1; id <= kLastGroupedId; ++id) {
        if (window.CTLTYPE(id) != E_WIN_TYPE::GroupBox) continue;
        const LRCT box = window.CTLRECTOUTERGET(id);
        if (box.Contains(point)) return box;
    }
    return std::nullopt;
}

}  // namespace

void WinWindow::CTLCHECKBOXSET(int id) { SetChecked(*this, id, true); }

void WinWindow::CTLCHECKBOXCLEAR(int id) { SetChecked(*this, id, false); }

bool WinWindow::CTLCHECKBOXTOGGLE(int id) {
    SetChecked(*this, id, !CTLCHECKBOXSTATE(id));
    return CTLCHECKBOXSTATE(id);
}

bool WinWindow::CTLCHECKBOXSTATE(int id) const {
    const platform::Control* control = NativeControl(*this, id);
    return control && control->IsChecked();
}

void WinWindow::CTLRADIOSET(int id) {
    if (!CTLEXISTS(id)) return;
    for (const int member : CTLRADIOGROUP(id)) SetChecked(*this, member, member == id);
}

int WinWindow::CTLRADIOSTATE(int id) const {
    for (const int member : CTLRADIOGROUP(id)) {
        if (CTLCHECKBOXSTATE(member)) return member;
    }
    return -1;
}

std::vector<int> WinWindow::CTLRADIOGROUP(int id) const {
    if (id > kLastGroupedId || !CTLEXISTS(id)) return {id};
    const std::optional<LRCT> box = GroupBoxAround(*this, CTLRECTOUTERGET(id).TopLeft());
    if (!box) return {id};

    std::vector<int> members;
    for (int other = 1; other <= kLastGroupedId; ++other) {
        if (CTLTYPE(other) == E_WIN_TYPE::RadioButton &&
            box->Contains(CTLRECTOUTERGET(other).TopLeft())) {
            members.push_back(other);
        }
    }
    return members;
}
