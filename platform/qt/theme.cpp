#include "platform/qt/theme.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "platform/host_window.h"
#include "platform/qt/conversions.h"

namespace platform {
namespace {

constexpr int kControlFontPixels = 13;

class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
            case SH_MenuBar_AltKeyNavigation:
            case SH_ComboBox_Popup:
            case SH_ScrollBar_ContextMenu:
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_EtchDisabledText: return 0;
            default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return metrics::kScrollBar;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // An outline alone, so that a window's own drawing shows inside a group.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(ColorToQt(SystemColor::Border).lighter(115));
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->restore();
    }
};

QPalette LightPalette() {
    const QColor background = ColorToQt(SystemColor::DialogBackground);
    const QColor text(0x1C, 0x21, 0x28);
    QPalette palette(background, background);
    palette.setColor(QPalette::Base, ColorToQt(SystemColor::DocumentBackground));
    palette.setColor(QPalette::AlternateBase, background);
    palette.setColor(QPalette::Highlight, ColorToQt(SystemColor::Highlight));
    palette.setColor(QPalette::HighlightedText, ColorToQt(SystemColor::HighlightedText));
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, ColorToQt(SystemColor::Border));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, ColorToQt(SystemColor::DisabledText));
    }
    return palette;
}

}  // namespace

QFont ControlFont() {
    QFont font("Liberation Sans");
    font.setPixelSize(kControlFontPixels);
    return font;
}

void ApplyTheme() {
    QApplication::setStyle(new Style);
    QApplication::setPalette(LightPalette());
    QApplication::setFont(ControlFont());
}

}  // namespace platform
