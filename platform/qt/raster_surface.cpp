#include "platform/qt/raster_surface.h"

#include <cstring>
#include <utility>

#include "platform/host_window.h"
#include "platform/qt/conversions.h"
#include "platform/qt/sketch_cache.h"

namespace platform {
namespace {

// Windows that only measure or record may be far larger than any screen.
constexpr QSize kLargestImage(8192, 8192);

}  // namespace

RasterSurface::RasterSurface(Size size, Color blank)
    : PainterSurface({kScreenDotsPerInch, ScreenPixelRatio(), true}), size_(size), blank_(blank) {}

QImage RasterSurface::BlankImage() const {
    QImage image(ToQt(size_).boundedTo(kLargestImage) * PixelRatio(), QImage::Format_RGB32);
    image.setDevicePixelRatio(PixelRatio());
    image.fill(ColorToQt(blank_));
    return image;
}

const QImage& RasterSurface::Pixels() const {
    if (image_.isNull()) image_ = BlankImage();
    return image_;
}

QPainter* RasterSurface::PainterFor(const QRect& area) {
    if (!painter_.isActive()) {
        if (Pixels().isNull() || !painter_.begin(&image_)) return nullptr;
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        ForgetPainterState();
    }
    NoteChange(area);
    return &painter_;
}

void RasterSurface::NoteChange(const QRect& area) {
    const bool isFirst = changes_.isEmpty();
    changes_ |= area;
    if (isFirst && listener_) listener_();
}

QRect RasterSurface::TakeChanges() { return std::exchange(changes_, {}); }

Color RasterSurface::PixelAt(Point point) const {
    if (!QRect({}, ToQt(size_)).contains(ToQt(point))) return kBlack;
    const QPoint real = ToQt(point) * PixelRatio();
    return Pixels().valid(real) ? image_.pixel(real) & kWhite : kBlack;
}

void RasterSurface::Resize(Size size) {
    if (size == size_) return;
    size_ = size;
    if (painter_.isActive()) painter_.end();
    if (image_.isNull()) return;
    const QImage old = std::exchange(image_, BlankImage());
    if (!image_.isNull()) QPainter(&image_).drawImage(0, 0, old);
}

void RasterSurface::Scroll(const QRect& area, QPoint distance) {
    if (image_.isNull()) return;
    const int ratio = PixelRatio();
    const QRect within = QRect(area.topLeft() * ratio, area.size() * ratio) & image_.rect();
    const QPoint shift = distance * ratio;
    const QRect target = within & within.translated(shift);
    if (target.isEmpty()) return;

    const auto pixelAt = [&](int x, int y) { return image_.scanLine(y) + x * sizeof(QRgb); };
    for (int row = 0; row < target.height(); ++row) {
        const int y = shift.y() > 0 ? target.bottom() - row : target.top() + row;
        std::memmove(pixelAt(target.left(), y), pixelAt(target.left() - shift.x(), y - shift.y()),
                     target.width() * sizeof(QRgb));
    }
    NoteChange(area);
}

void RasterSurface::CopyTo(QPainter& painter, const QRect& area) const {
    if (image_.isNull()) {
        painter.fillRect(area, ColorToQt(blank_));
        return;
    }
    const int ratio = PixelRatio();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, image_, QRect(area.topLeft() * ratio, area.size() * ratio));
}

}  // namespace platform
