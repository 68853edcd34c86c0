// A surface of pixels in memory, with a painter kept open. The pixels are allocated on first use,
// and rows take the blank colour only when first drawn on or read: a window that its children
// cover costs no memory there, and a new one is not written twice.
#pragma once

#include <QImage>
#include <functional>
#include <vector>

#include "platform/qt/painter_surface.h"

namespace platform {

class RasterSurface final : public PainterSurface {
public:
    RasterSurface(Size size, Color blank);

    Size Extent() const override { return size_; }
    Color PixelAt(Point point) const override;

    // Keeps what is there.
    void Resize(Size size);
    void Scroll(const QRect& area, QPoint distance);

    // Every row filled.
    const QImage& Pixels() const;
    // Copies an area to the same place of another painter.
    void CopyTo(QPainter& painter, const QRect& area) const;

    // Called for the first change after each TakeChanges.
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    QRect TakeChanges();

private:
    QPainter* PainterFor(const QRect& area, const QRect& covered) override;
    void Allocate() const;
    // In rows of the surface, from `top` to before `bottom`; limited to the image.
    void FillBlankRows(int top, int bottom) const;
    void NoteChange(const QRect& area);

    Size size_;
    Color blank_;
    mutable QImage image_;
    mutable std::vector<bool> blankRows_;
    QPainter painter_;
    QRect changes_;
    std::function<void()> listener_;
};

}  // namespace platform
