#include "core/util/system_attributes.h"

#include "core/paths/file_path.h"
#include "core/util/geometry.h"
#include "platform/color.h"
#include "platform/host_window.h"
#include "platform/memory.h"
#include "platform/process.h"

namespace {

int32_t Rgb(platform::SystemColor color) { return static_cast<int32_t>(platform::ColorOf(color)); }

int PixelsOf(EUTLATTR attribute) {
    using enum EUTLATTR;
    using namespace platform::metrics;
    switch (attribute) {
        case ScreenHeight: return platform::ScreenSize().height;
        case ScreenWidth: return platform::ScreenSize().width;
        case CascadeStepH:
        case CascadeStepV: return kCascadeStep;
        case DocumentFrameHeight:
        case DocumentFrameWidth: return kDocumentFrame;
        case PlainFrameHeight:
        case PlainFrameWidth: return kPlainFrame;
        case DoubleFrameHeight:
        case DoubleFrameWidth: return kDoubleFrame;
        case TitleBarHeight: return kTitleBar;
        case MenuBarHeight: return kMenuBar;
        case ButtonHeight: return kButtonHeight;
        case CheckBoxHeight:
        case RadioButtonHeight: return kCheckBoxHeight;
        case EditFieldHeight: return kEditHeight;
        case HorizontalScrollBarHeight:
        case VerticalScrollBarWidth: return kScrollBar;
        case StaticTextHeight: return kLabelHeight;
        default: return 0;
    }
}

}  // namespace

int32_t UTLATTRGET(EUTLATTR attribute) {
    using enum EUTLATTR;
    using platform::SystemColor;
    switch (attribute) {
        case DialogBackground:
        case ControlBackground: return Rgb(SystemColor::DialogBackground);
        case TaskBackground: return Rgb(SystemColor::Desktop);
        case DocumentBackground:
        case WindowColor: return Rgb(SystemColor::DocumentBackground);
        case WindowTextColor: return Rgb(SystemColor::Text);
        case HighlightTextColor: return Rgb(SystemColor::HighlightedText);
        case HighlightColor: return Rgb(SystemColor::Highlight);
        case GrayTextColor: return Rgb(SystemColor::DisabledText);
        default: return PixelsOf(attribute) * kUnitsPerPixel;
    }
}

uint32_t UtlSystemColorGet(EUTLATTR attribute) {
    const bool known = attribute >= EUTLATTR::WindowColor && attribute <= EUTLATTR::GrayTextColor;
    return static_cast<uint32_t>(UTLATTRGET(known ? attribute : EUTLATTR::WindowTextColor));
}

void UTLSOUNDPLAY(std::string_view fileName) {
    FilePath file;
    file.FILEDIRGET().DIRINITEXECUTABLE();
    file.FILEFULLNAMESET(fileName);
    if (file.FILEEXISTS()) platform::PlaySoundFile(file.FILESTRINGGET());
}

int64_t UTLMEMORYFREE() { return platform::AvailableMemory(); }
