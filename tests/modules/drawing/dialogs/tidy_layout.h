// Checks a dialog as the user sees it, once the code has filled it in.
#pragma once

#include <cstdlib>
#include <vector>

#include "framework/tasks/module_resources.h"
#include "modules/drawing/environment/module_resources.h"
#include "platform/control.h"
#include "tests/harness/harness.h"

namespace drawing {

inline bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// No visible control leaves the window, covers another or cuts its text short. With
// QX_SCREENSHOTS set to a folder, it also leaves a picture of the dialog there.
inline void ExpectTidy(UiWindow dialog) {
    SCOPED_TRACE(dialog.Title());
    const platform::Size client = dialog.ClientSize();
    std::vector<platform::Rect> placed;
    for (const WIN_DEF& item : TskResWinDef(ThisModule(), dialog.Id())) {
        const platform::Control* control = dialog.Control(item.id).Native();
        if (!control || !control->IsVisible()) continue;
        const platform::Rect rect = control->Bounds();
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.width &&
                    rect.bottom <= client.height)
            << item.id << " leaves the window";
        if (control->Kind() == platform::ControlKind::GroupBox) continue;
        if (control->Kind() == platform::ControlKind::Label) {
            EXPECT_LE(control->HeightForText(), rect.Height()) << control->Text();
        }
        for (const platform::Rect& other : placed)
            EXPECT_FALSE(Overlap(rect, other)) << item.id << " overlaps another control";
        placed.push_back(rect);
    }
    if (const char* folder = std::getenv("QX_SCREENSHOTS"))
        dialog.Screenshot(std::string(folder) + "/" + dialog.Title() + ".png");
}

}  // namespace drawing
