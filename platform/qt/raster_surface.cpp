/*
 * Keeps a window's or image's pixels in a QImage that is allocated late and given its blank colour
 * row by row. Drawing asks PainterFor for the painter, which first prepares the rows in reach and
 * then notes the changed area. The listener hears of the first change, and TakeChanges hands over
 * the collected area and starts a new round. One flag per row tells whether its pixels have been
 * written yet, and code that reads or moves pixels must heed these flags.
 */
#include "platform/qt/raster_surface.h"

#include <algorithm>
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

void RasterSurface::Allocate() const {
    // Only the image is capped; Extent still reports the full size.
    const QSize size = ToQt(size_).boundedTo(kLargestImage);
    image_ = QImage(size * PixelRatio(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(PixelRatio());
    blankRows_.assign(image_.isNull() ? 0 : size.height(), true);
}

void RasterSurface::FillBlankRows(int top, int bottom) const {
    const int ratio = PixelRatio();
    const QRgb blank = ColorToQt(blank_).rgb();
    const auto width = static_cast<size_t>(image_.width());
    const uchar* filledLine = nullptr;
    for (int row = qMax(top, 0); row < qMin<qsizetype>(bottom, blankRows_.size()); ++row) {
        if (!blankRows_[row]) continue;
        blankRows_[row] = false;
        for (int line = row * ratio; line < (row + 1) * ratio; ++line) {
            uchar* const pixels = image_.scanLine(line);
            // Copying a line is several times quicker than filling one pixel by pixel.
            if (filledLine) {
                std::memcpy(pixels, filledLine, width * sizeof(QRgb));
            } else {
                std::fill_n(reinterpret_cast<QRgb*>(pixels), width, blank);
                // The first line filled in this call serves as the source for all later ones.
                filledLine = pixels;
            }
        }
    }
}

const QImage& RasterSurface::Pixels() const {
    if (image_.isNull()) Allocate();
    FillBlankRows(0, static_cast<int>(blankRows_.size()));
    return image_;
}

QPainter* RasterSurface::PainterFor(const QRect& area, const QRect& covered) {
    if (image_.isNull()) Allocate();
    if (!painter_.isActive()) {
        // Null when there is no image to draw on, so callers must be ready for that.
        if (image_.isNull() || !painter_.begin(&image_)) return nullptr;
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        // A painter begun anew has Qt's default settings, so nothing remembered from an earlier
        // one holds.
        ForgetPainterState();
    }
    // The area already holds what any drawing can reach; a row more on each side is cheap. Rows
    // that the drawing covers from edge to edge need not take the blank colour first.
    const int width = image_.width() / PixelRatio();
    // QRect's right edge is inclusive, hence width - 1.
    if (!covered.isEmpty() && covered.left() <= 0 && covered.right() >= width - 1) {
        // For an area of rows 10 to 19 with 12 to 17 covered, rows 9 to 11 and 18 to 20 are
        // filled, while 12 to 17 are only marked as written.
        FillBlankRows(area.top() - 1, covered.top());
        for (int row = qMax(covered.top(), 0);
             row <= qMin<qsizetype>(covered.bottom(), std::ssize(blankRows_) - 1); ++row) {
            // Nothing is written here, so the caller must really paint these rows in full;
            // otherwise they show whatever the memory held.
            blankRows_[row] = false;
        }
        FillBlankRows(covered.bottom() + 1, area.bottom() + 2);
    } else {
        FillBlankRows(area.top() - 1, area.bottom() + 2);
    }
    NoteChange(area);
    return &painter_;
}

void RasterSurface::NoteChange(const QRect& area) {
    const bool isFirst = changes_.isEmpty();
    changes_ |= area;
    // Called after the area is added, so a listener that takes the changes at once gets it too.
    if (isFirst && listener_) listener_();
}

QRect RasterSurface::TakeChanges() { return std::exchange(changes_, {}); }

Color RasterSurface::PixelAt(Point point) const {
    if (!QRect({}, ToQt(size_)).contains(ToQt(point))) return kBlack;
    // Answers for unwritten rows without allocating or filling anything.
    if (image_.isNull() || (point.y < std::ssize(blankRows_) && blankRows_[point.y])) {
        return blank_;
    }
    const QPoint real = ToQt(point) * PixelRatio();
    return image_.valid(real) ? image_.pixel(real) & kWhite : kBlack;
}

void RasterSurface::Resize(Size size) {
    if (size == size_) return;
    size_ = size;
    // The painter draws on image_, so it must end before that image is replaced. PainterFor opens
    // it again when needed.
    if (painter_.isActive()) painter_.end();
    if (image_.isNull()) return;
    // Fills the remaining blank rows, since the copy below takes the old image whole.
    Pixels();
    const QImage old = std::exchange(image_, {});
    Allocate();
    if (image_.isNull()) return;
    // A larger surface needs the blank colour beyond the old picture; a smaller one simply cuts it
    // off.
    FillBlankRows(0, static_cast<int>(blankRows_.size()));
    QPainter(&image_).drawImage(0, 0, old);
}

void RasterSurface::Scroll(const QRect& area, QPoint distance) {
    if (image_.isNull()) return;
    // Unwritten rows hold no meaningful pixels and must not be moved to rows marked as written.
    FillBlankRows(area.top(), area.bottom() + 1);
    const int ratio = PixelRatio();
    const QRect within = QRect(area.topLeft() * ratio, area.size() * ratio) & image_.rect();
    const QPoint shift = distance * ratio;
    // Only pixels whose source also lies in the area are moved. Rows 0 to 99 shifted by 10 fill
    // rows 10 to 99, and rows 0 to 9 keep their old content for the caller to redraw.
    const QRect target = within & within.translated(shift);
    if (target.isEmpty()) return;

    const auto pixelAt = [&](int x, int y) { return image_.scanLine(y) + x * sizeof(QRgb); };
    for (int row = 0; row < target.height(); ++row) {
        // Moving down starts with the lowest line, moving up with the highest, so each line is
        // read before it is overwritten.
        const int y = shift.y() > 0 ? target.bottom() - row : target.top() + row;
        // In a purely sideways scroll source and target overlap within one line, which memcpy does
        // not allow.
        std::memmove(pixelAt(target.left(), y), pixelAt(target.left() - shift.x(), y - shift.y()),
                     target.width() * sizeof(QRgb));
    }
    NoteChange(area);
}

void RasterSurface::CopyTo(QPainter& painter, const QRect& area) const {
    const QColor blank = ColorToQt(blank_);
    if (image_.isNull()) {
        painter.fillRect(area, blank);
        return;
    }
    const int ratio = PixelRatio();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Bands of rows that are all blank or all drawn on.
    const int end = qMin<int>(area.bottom() + 1, static_cast<int>(blankRows_.size()));
    for (int top = qMax(area.top(), 0); top < end;) {
        // With rows 0 to 9 blank and 10 to 19 drawn on, this makes one plain fill and one image
        // copy.
        const bool blankBand = blankRows_[top];
        int bottom = top + 1;
        while (bottom < end && blankRows_[bottom] == blankBand) ++bottom;
        const QRect band(area.left(), top, area.width(), bottom - top);
        if (blankBand) {
            painter.fillRect(band, blank);
        } else {
            DrawImageInBands(painter, band, image_,
                             QRect(band.topLeft() * ratio, band.size() * ratio));
        }
        top = bottom;
    }
}

}  // namespace platform
