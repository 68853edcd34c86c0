// The program's one top-level window. Its client area is "the screen", in which all frames lie. It
// is sized on first use and first shown with the task window (WindowKind::Task).
#pragma once

#include "platform/geometry.h"

namespace platform {

constexpr int kScreenDotsPerInch = 96;

Size ScreenSize();

// Where the host lies on the desktop.
struct HostPlacement {
    Rect normal;  // The client area when it is neither maximised nor minimised.
    bool maximized = false;
};

HostPlacement GetHostPlacement();
// Keeps the host within the desktop. Without this call the host fills the work area.
void SetHostPlacement(const HostPlacement& placement);

// Sizes of the parts of frames, and the usual sizes of controls, in pixels.
namespace metrics {
constexpr int kDocumentFrame = 4;  // Each side of a resizable frame.
constexpr int kPlainFrame = 1;     // Each side of any other frame but a double-bordered one.
constexpr int kDoubleFrame = 3;
constexpr int kTitleBar = 26;
constexpr int kPaletteTitleBar = 18;
constexpr int kMenuBar = 24;
constexpr int kScrollBar = 14;
constexpr int kCascadeStep = 26;
constexpr int kIcon = 32;
constexpr int kButtonHeight = 26;
constexpr int kEditHeight = 24;      // Also drop-down lists.
constexpr int kCheckBoxHeight = 20;  // Also radio buttons.
constexpr int kLabelHeight = 17;
}  // namespace metrics

}  // namespace platform
