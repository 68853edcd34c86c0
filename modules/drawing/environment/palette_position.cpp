#include "core/settings/settings.h"
#include "framework/windows/win_window.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/environment/settings_section.h"

namespace drawing {
namespace {

constexpr std::string_view kPaletteKey = "SxmToolPalPos";

}  // namespace

void ToolPalPosGet(WinWindow* palette) {
    if (!palette) return;
    palette->WINPOSITIONINIGET(RestoreSize::Keep, EINIFILE::State, kSettingsSection, kPaletteKey);
}

void ToolPalPosSet(WinWindow* palette) {
    if (palette) palette->WINPOSITIONINISET(EINIFILE::State, kSettingsSection, kPaletteKey);
}

}  // namespace drawing
