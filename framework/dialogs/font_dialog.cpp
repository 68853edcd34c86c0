/*
 * Runs the program's own font chooser, in which each of face, style and size has an edit field and
 * a list. Typing selects the matching list item, and picking an item fills the edit field. The
 * styles on offer depend on the selected face, so they are filled again when it changes. After
 * each change ReadChoice checks the whole choice and, if it is complete, the sample window takes
 * it on. OK sends the same check to the caller's font; Cancel leaves that font alone.
 */
#include "framework/dialogs/font_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "framework/controls/native_control.h"
#include "framework/dialogs/message_box.h"
#include "framework/drawing/font_manager.h"
#include "framework/windows/win_window.h"
#include "resources/core/ids.h"

namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The limit for a typed size, which need not be in the list above. The text of the size objection
// names the number too, so change both together.
constexpr int kLargestSize = 127;

struct NamedStyle {
    std::string_view name;
    FontStyles style;
    // Points to the flag in a family that tells whether it has this style.
    bool platform::FontFamily::* offered;
};
// The order matters: the first entry is the fallback for an unknown style, and the last, with both
// flags, serves as the mask in NameOfStyle.
constexpr std::array<NamedStyle, 4> kStyles = {{
    {"Regular", {}, &platform::FontFamily::regular},
    {"Bold", FontStyle::Bold, &platform::FontFamily::bold},
    {"Italic", FontStyle::Italic, &platform::FontFamily::italic},
    {"Bold Italic", {FontStyle::Bold, FontStyle::Italic}, &platform::FontFamily::boldItalic},
}};

std::string_view NameOfStyle(FontStyles style) {
    for (const NamedStyle& named : kStyles) {
        // Flags other than bold and italic are masked out, or a font that carries one would match
        // no entry.
        if (named.style == (style & kStyles.back().style)) return named.name;
    }
    return kStyles.front().name;
}

FontStyles StyleOfName(std::string_view name) {
    for (const NamedStyle& named : kStyles) {
        if (named.name == name) return named.style;
    }
    return {};
}

// Why a choice can't be taken, as the title and text of an alert. It holds only views, so build it
// from literals or other text that outlives it.
struct Objection {
    std::string_view title;
    std::string_view text;
};

// The child window that shows the sample text in its own font. The dialog changes that font and
// invalidates the window to have it drawn again.
class FontSample : public WinWindow {
public:
    explicit FontSample(WinWindow& dialog)
        : WinWindow(nullptr, &dialog, EWINLAYER::Modal, EWINNAVIGATE::None) {}

    void WinCreateDone() override {
        // The place comes from a group box in the parent, so the dialog's controls must exist
        // before this window is created.
        const LRCT group = WINPARENT()->CTLRECTOUTERGET(res::kFontSampleGroup);
        WINMOVE({group.top + kBelowGroupTitle, group.left + kSideMargin,
                 group.bottom - kBottomMargin, group.right - kSideMargin});
        WINSHOW();
    }

    void WinUpdate(const LRCT& area) override {
        constexpr std::string_view kText = "Sample Text";
        const LRCT client = WINRECTCLIENTGET();
        const FontMetrics metrics = WINFONTMETRICS();
        // Centres the line vertically, but keeps its bottom in view if it is too tall. In a height
        // of 1000, a line of 400 ends at 700; one of 1200 would end at 1100 and is held at 1000.
        // In the same way, text too wide to centre starts at the least indent.
        const int32_t bottom = std::min((client.bottom + metrics.lineHeight) / 2, client.bottom);
        WINRECTCLEAR(area, Colour::Background);
        WinDrawText({bottom - metrics.descent,
                     std::max((client.right - WINTEXTWIDTH(kText)) / 2, kLeastIndent)},
                    kText);
    }

private:
    static constexpr int32_t kBelowGroupTitle = 275;
    static constexpr int32_t kBottomMargin = 75;
    static constexpr int32_t kSideMargin = 50;
    static constexpr int32_t kLeastIndent = 100;
};

// Holds the dialog's controls and the rules between them. Face and style count only as selected in
// their lists, while the size is read from its edit field.
class FontDLOG : public WinWindow {
public:
    explicit FontDLOG(WinFont& font)
        : WinWindow(nullptr, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All), font_(font) {}

    bool GETRESULT() const { return accepted_; }

    // The order matters. The sample must exist before UpdateSample gives it a font, the edit
    // fields must be filled before the lists follow them, and a face must be selected before
    // FillStyles looks up what it offers.
    void WinCreateDone() override {
        SetControlFonts();
        sample_.WINCREATERES(res::kFontSampleWindow);
        CTLTITLESET(res::kFontFaceEdit, font_.face);
        CTLTITLESET(res::kFontStyleEdit, NameOfStyle(font_.style));
        CTLTITLESET(res::kFontSizeEdit, std::to_string(font_.size));

        for (const platform::FontFamily& family : WinInstalledFonts().Families()) {
            CTLLISTITEMADD(res::kFontFaceList, kListEnd, family.name);
        }
        for (const int size : kSizes) {
            CTLLISTITEMADD(res::kFontSizeList, kListEnd, std::to_string(size));
        }
        FollowEdit(res::kFontFaceList, res::kFontFaceEdit);
        FillStyles();
        FollowEdit(res::kFontSizeList, res::kFontSizeEdit);
        UpdateSample();

        WinFront();
        WINPOSITION(kWinCentred);
        WINSHOW();
    }

    void WINCONTROL(int id, const ControlInfo& info) override {
        // Gaining or losing the focus changes no choice.
        if (info.focusChange) return;
        switch (id) {
            case res::kFontOk: return Accept();
            case res::kFontCancel: return WINHIDE();
            case res::kFontFaceEdit: FaceTyped(); break;
            case res::kFontStyleEdit: FollowEdit(res::kFontStyleList, id); break;
            case res::kFontSizeEdit: FollowEdit(res::kFontSizeList, id); break;
            case res::kFontFaceList:
                FollowList(res::kFontFaceEdit, id);
                // The new face may offer other styles. The style named in the edit field is
                // selected again if it is among them.
                FillStyles();
                break;
            case res::kFontStyleList: FollowList(res::kFontStyleEdit, id); break;
            case res::kFontSizeList: FollowList(res::kFontSizeEdit, id); break;
            default: return;
        }
        UpdateSample();
    }

private:
    // The layout is tight, so the font follows the height of its fields, not the desktop.
    void SetControlFonts() {
        const int fieldHeight = CTLRECTOUTERGET(res::kFontFaceEdit).Height() / kUnitsPerPixel;
        // Relies on the ids from OK to the note being consecutive; an id without a control is
        // skipped. A field 20 pixels high gets the font size 11.
        for (int id = res::kFontOk; id <= res::kFontNote; ++id) {
            if (platform::Control* control = NativeControl(*this, id)) {
                control->SetFont("MS Sans Serif", fieldHeight / 2 + 1, /*bold=*/true);
            }
        }
    }

    // Compares without regard to case and gives the first match, so "arial" finds "Arial".
    std::optional<int> CTLLISTFIND(int listId, std::string_view text) const {
        for (int index = 0, count = CTLLISTCOUNT(listId); index < count; ++index) {
            if (EqualIgnoringCase(CTLLISTITEMGET(listId, index), text)) return index;
        }
        return std::nullopt;
    }

    // Selects the item that the edit field names, or none.
    bool FollowEdit(int listId, int editId) {
        const std::optional<int> named = CTLLISTFIND(listId, CTLTITLEGET(editId));
        if (named) {
            CTLLISTITEMSELECTEDSET(listId, *named);
        } else if (const std::optional<int> selected = CTLLISTSELECTEDFIRSTINDEX(listId)) {
            // Text that matches nothing must not leave the old item selected, or ReadChoice would
            // go on taking that item. For a size this is harmless: 13 selects nothing in the list
            // but is still read from the edit field.
            CTLLISTITEMSELECTEDCLEAR(listId, *selected);
        }
        return named.has_value();
    }

    void FollowList(int editId, int listId) {
        if (const std::optional<std::string> item = CTLLISTSELECTEDFIRST(listId)) {
            CTLTITLESET(editId, *item);
        }
    }

    void FaceTyped() {
        if (FollowEdit(res::kFontFaceList, res::kFontFaceEdit)) return FillStyles();

        // Selecting the next face for a moment scrolls the list to where the name would stand.
        const std::string typed = AsciiUpper(CTLTITLEGET(res::kFontFaceEdit));
        const std::vector<std::string> faces = CTLLISTGET(res::kFontFaceList);
        // FollowEdit has found no match, so no face is equal to the typed text. With Arial,
        // Courier and Times listed, "co" gives index 1, Courier.
        const auto next = std::find_if(faces.begin(), faces.end(), [&](const std::string& face) {
            return AsciiUpper(face) > typed;
        });
        const int index = static_cast<int>(next - faces.begin());
        CTLLISTITEMSELECTEDSET(res::kFontFaceList, index);
        CTLLISTITEMSELECTEDCLEAR(res::kFontFaceList, index);
    }

    void FillStyles() {
        // Cleared before the lookup, so that without a known face the list stays empty and
        // ReadChoice objects to the missing style.
        CTLLISTCLEAR(res::kFontStyleList);
        const platform::FontFamily* family =
            WinInstalledFonts().NAMEFIND(CTLLISTSELECTEDFIRST(res::kFontFaceList).value_or(""));
        if (!family) return;
        for (const NamedStyle& named : kStyles) {
            if (family->*named.offered) CTLLISTITEMADD(res::kFontStyleList, kListEnd, named.name);
        }
        FollowEdit(res::kFontStyleList, res::kFontStyleEdit);
    }

    // Changes the font only if there is no objection.
    std::optional<Objection> ReadChoice(WinFont& font) const {
        // Taken from the lists, not the edit fields, so a half-typed name can't get into the font
        // and the style is one that the face offers.
        const std::optional<std::string> face = CTLLISTSELECTEDFIRST(res::kFontFaceList);
        if (!face) return Objection{"No Font Face", "A font face must be selected"};
        const std::optional<std::string> style = CTLLISTSELECTEDFIRST(res::kFontStyleList);
        if (!style) return Objection{"No Font Style", "A font style must be selected"};
        const int size = StrToLong(CTLTITLEGET(res::kFontSizeEdit));
        if (size < 1 || size > kLargestSize) {
            return Objection{"Bad Font Size", "The font size must be between 1 and 127"};
        }
        font.face = face->substr(0, kMaxFontFaceLength);
        font.style = StyleOfName(*style);
        font.size = size;
        return std::nullopt;
    }

    void UpdateSample() {
        // Starts from the sample's current font and works on a copy. While the choice is
        // incomplete, as in the middle of typing, the last valid sample stays.
        WinFont font = sample_.WINFONTGET();
        if (ReadChoice(font)) return;
        sample_.WINFONTSET(font);
        sample_.WINRECTINVALIDATE();
    }

    void Accept() {
        // On success this has already written to the caller's font, so nothing is left to copy.
        // After an objection the dialog stays open for another try.
        if (const std::optional<Objection> objection = ReadChoice(font_)) {
            MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, objection->title, objection->text);
            return;
        }
        accepted_ = true;
        WINHIDE();
    }

    // The caller's font, which must outlive the dialog. Only Accept changes it.
    WinFont& font_;
    FontSample sample_{*this};
    bool accepted_ = false;
};

}  // namespace

bool RunFontDialog(WinFont& font) {
    FontDLOG dialog(font);
    // A dialog that can't be created counts as cancelled. WinCreateDone centres and shows it, so
    // only the wait is left to do here.
    if (dialog.WINCREATERES(res::kFontDialog) != EWINWINDOW::Created) return false;
    dialog.WINMODALWAIT();
    return dialog.GETRESULT();
}
