#include "modules/symboleditor/pins/pin_window.h"

#include "modules/symboleditor/pins/pin_info_window.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr int32_t kIndent = 18 * kUnitsPerPixel;

}  // namespace

TPinWin::TPinWin(WinWindow& frame, PinList& pins)
    : ListDisplay(frame, res::kPinListWindow), pins_(pins) {
    pins_.SetObserver(this);
}

TPinWin::~TPinWin() { pins_.SetObserver(nullptr); }

int TPinWin::RowCount() const { return static_cast<int>(pins_.Entries().size()); }

void TPinWin::DrawRow(size_t row, const LRCT& rect) {
    const PinEntry& pin = *pins_.Entries()[row];
    DrawRowText(rect, pin.kind == PinKind::BusMember ? 2 * kIndent : kIndent,
                pin.kind == PinKind::Bus ? pin.name + "[]" : pin.name);
    if (pin.HasShape()) DrawPlacedMark(rect);
    if (pin.selected) WINRECTINVERT(rect);
}

// A small pin against the edge of a body.
void TPinWin::DrawPlacedMark(const LRCT& rect) {
    const LPNT joint{(rect.top + rect.bottom) / 2, rect.left + 6 * kUnitsPerPixel};
    WinMoveTo(joint - LPNT{0, 5 * kUnitsPerPixel});
    WinDrawLine(joint);
    WinMoveTo(joint - LPNT{2 * kUnitsPerPixel, 0});
    WinDrawLine(joint + LPNT{3 * kUnitsPerPixel, 0});
}

void TPinWin::WINMOUSEDOWN(const MouseEvent& mouse) {
    pins_.ClickRow(RowAt(mouse.point), mouse.shift, mouse.control);
}

void TPinWin::WINMOUSEDBL(const MouseEvent& /*mouse*/) {
    if (pins_.SelectedCount() > 0) ShowPinInfo();
}

void TPinWin::PinsChanged() {
    Refresh();
    MarkPinInfoStale();
}

void TPinWin::RevealRow(size_t row) { Reveal(static_cast<int>(row)); }

}  // namespace symboleditor
