// The fonts of the drawing, by kind of text: as the settings gave them, and as they are now.
#pragma once

#include "framework/drawing/font.h"
#include "modules/clients/text_kind.h"

namespace drawing {

// The program's default font, overridden by the font of TextKind::Default.
WinFont FontRecInit();

// That, overridden by the font of the kind if one is set.
WinFont GetCurrentFontInfo(TextKind kind);
WinFont GetDefaultFontInfo(TextKind kind);

// Sets both tables, or the current one. A font without a face is ignored.
void SetFontInfo(const WinFont& font, TextKind kind);
void SetCurrentFontEntry(const WinFont& font, TextKind kind);

// Copies face, size and style; the colours and angle stay.
void CopyFontRec(WinFont& to, const WinFont& from);

}  // namespace drawing
