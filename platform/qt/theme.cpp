#include "platform/qt/theme.h"

#include <QApplication>
#include <QIconEngine>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "platform/host_window.h"
#include "platform/qt/conversions.h"
#include "platform/qt/painter_surface.h"

namespace platform {
namespace {

constexpr int kControlFontPixels = 13;

// An outline with a gap for the title and no fill, so that a window's own drawing shows inside it.
void DrawGroupBox(const QStyleOptionGroupBox& group, QPainter& painter) {
    constexpr int kTitleIndent = 6;
    constexpr int kTitlePadding = 4;
    QRect title({kTitleIndent, 0}, group.fontMetrics.size(Qt::TextShowMnemonic, group.text));
    title.setWidth(group.text.isEmpty() ? 0 : title.width() + 2 * kTitlePadding);
    painter.save();
    painter.setPen(group.palette.color(QPalette::WindowText));
    painter.drawText(title, Qt::AlignCenter | Qt::TextShowMnemonic, group.text);
    painter.setClipRegion(QRegion(group.rect) - title);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ColorToQt(SystemColor::Border).lighter(115));
    const int top = title.isEmpty() ? 0 : title.height() / 2;
    painter.drawRoundedRect(QRectF(group.rect).adjusted(0.5, top + 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}

// An icon that is made when it is first drawn or measured. Every menu bar asks for the icon of its
// overflow button as it is made, which reads image files, and most menu bars never overflow.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& Icon() {
        if (!icon_) icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

bool IsWhole(qreal value) { return value == std::round(value); }

// The image that a painter draws on plainly, each of its units a whole number of pixels.
QImage* RasterTarget(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    const QTransform placement = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image ||
        placement.type() > QTransform::TxScale || placement.m11() != placement.m22() ||
        !IsWhole(placement.m11()) || !IsWhole(placement.dx()) || !IsWhole(placement.dy()) ||
        painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    return static_cast<QImage*>(engine->paintDevice());
}

// Fusion draws an upright scroll bar with fills and lines of many rows, which Qt's raster engine
// hands to its threads (see kRowsDrawnAtOnce), and the first window has several such bars. Drawn
// in bands, each in an image of its own that starts from what lies beneath, the bar has the very
// same pixels at pixel ratios 1 and 2, where the bands are tested; bands across a level bar would
// change the corners of its outlines. At a ratio of 2 a pen has two spans a row.
bool DrawUprightScrollBarInBands(const QStyleOptionComplex& option, QPainter& painter,
                                 const std::function<void(QPainter&)>& draw) {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    QImage* target = RasterTarget(painter);
    if (!bar || bar->orientation != Qt::Vertical || !target) return false;
    const qreal ratio = target->devicePixelRatio();
    if (ratio != 1 && ratio != 2) return false;
    const int band = qFloor(kRowsDrawnAtOnce / (ratio * ratio));
    const QRect all = option.rect;
    if (all.height() <= band) return false;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int top = all.top(); top <= all.bottom(); top += band) {
        const QRect piece(all.left(), top, all.width(), qMin(band, all.bottom() + 1 - top));
        QImage tile =
            target->copy(painter.deviceTransform().mapRect(QRectF(piece)).toAlignedRect());
        tile.setDevicePixelRatio(ratio);
        QPainter tilePainter(&tile);
        tilePainter.translate(-piece.topLeft());
        draw(tilePainter);
        tilePainter.end();
        painter.drawImage(piece.topLeft(), tile);
    }
    painter.restore();
    return true;
}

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

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        const bool isOverflow = icon == SP_ToolBarHorizontalExtensionButton ||
                                icon == SP_ToolBarVerticalExtensionButton;
        if (!isOverflow || option) return QProxyStyle::standardIcon(icon, option, widget);
        // Made without the widget, which may be gone when the icon is first drawn.
        return QIcon(new DeferredIconEngine(
            [this, icon] { return QProxyStyle::standardIcon(icon, nullptr, nullptr); }));
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // Fusion underlines each title, which shows in a bar that is higher than it expects.
        if (element == CE_MenuBarItem && !option->state.testFlag(State_Sunken)) {
            painter->fillRect(option->rect, option->palette.window());
            // NOLINTNEXTLINE(bugprone-parent-virtual-call): past Fusion, on purpose
            QCommonStyle::drawControl(element, option, painter, widget);
        } else {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            DrawGroupBox(*group, *painter);
        } else {
            const auto draw = [&](QPainter& onto) {
                QProxyStyle::drawComplexControl(control, option, &onto, widget);
            };
            if (control != CC_ScrollBar || !DrawUprightScrollBarInBands(*option, *painter, draw))
                draw(*painter);
        }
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
    // The application owns the style, which the analyzer cannot see.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    QApplication::setStyle(new Style);
    QApplication::setPalette(LightPalette());
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    QApplication::setFont(ControlFont());
}

}  // namespace platform
