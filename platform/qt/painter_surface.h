// The drawing operations, on any QPainter. Screen images and printed pages differ only in where
// that comes from.
#pragma once

#include <QPainter>
#include <QRegion>
#include <optional>

#include "platform/surface.h"

namespace platform {

class RealFont;

// Qt's raster engine hands a fill, line or copy of more than about 95 spans of pixels to a pool of
// threads, whose waking costs more than the work, most of all on a busy machine. Drawn in bands of
// at most this many real rows, the pixels are the same, and a copy has one span a row.
inline constexpr int kRowsDrawnAtOnce = 64;

// Draws `source`, a rectangle of the image's own pixels, onto `target` of the same size on the
// device, a band of rows at a time.
void DrawImageInBands(QPainter& painter, const QRect& target, const QImage& image,
                      const QRect& source);

class PainterSurface : public Surface {
public:
    void SetPen(const Pen& pen) override { pen_ = pen; }
    void SetBrush(const Brush& brush) override { brush_ = brush; }
    void SetDrawMode(DrawMode mode) override { mode_ = mode; }
    void SetTextColor(Color color) override { textColor_ = color; }
    void SetBackgroundColor(Color color) override { backgroundColor_ = color; }
    void SetOpaqueText(bool opaque) override { opaqueText_ = opaque; }
    void SetFont(const FontSpec& font) override;

    FontMetrics Metrics() const override;
    int TextWidth(std::string_view text) const override;

    void SetClip(const std::optional<Rect>& clip) override;
    Rect Clip() const override;

    void DrawLine(Point from, Point to) override;
    void DrawRect(const Rect& rect) override;
    void DrawRoundRect(const Rect& rect, Size cornerOval) override;
    void DrawOval(const Rect& rect) override;
    void DrawArc(const Rect& oval, Point start, Point end) override;
    void DrawPie(const Rect& oval, Point start, Point end) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawText(Point at, std::string_view text) override;
    void DrawImage(const Rect& rect, const Image& image) override;
    void DrawIcon(Point topLeft, std::string_view sketch) override;

    // A second clip, which the owner sets for the length of an update.
    void SetUpdateRegion(const std::optional<QRegion>& region);
    const std::optional<QRegion>& UpdateRegion() const { return updateRegion_; }

protected:
    struct Device {
        int dotsPerInch;
        int pixelRatio;  // Real pixels to one of the surface's.
        bool isRaster;
    };

    explicit PainterSurface(const Device& device) : device_(device) {}
    ~PainterSurface() = default;

    // The painter with which the area is about to be changed; null when nothing can be drawn. The
    // drawing paints over `covered`, which may be empty, in full and opaquely.
    virtual QPainter* PainterFor(const QRect& area, const QRect& covered) = 0;
    // The painter has lost its settings.
    void ForgetPainterState();
    int PixelRatio() const { return device_.pixelRatio; }

private:
    QPainter* Begin(const QRect& bounds, DrawMode mode, const QRect& covered = {});
    QPainter* BeginShape(const QRect& bounds);
    const RealFont& Font() const;
    int PenWidth() const;
    QPen QtPen() const;
    QPointF PenOffset() const;
    QRectF OutlineOf(const Rect& rect) const;
    QRect WithPen(const QRect& bounds) const;
    void FillDashes(QPainter& painter, const QRect& span);
    // What a rectangle and its solid outline take.
    QRect OutlinedArea(const QRect& rect) const;
    void OutlineSolidly(QPainter& painter, const QRect& rect);

    Device device_;
    Pen pen_;
    Brush brush_;
    DrawMode mode_ = DrawMode::Copy;
    Color textColor_ = kBlack;
    Color backgroundColor_ = kWhite;
    bool opaqueText_ = false;
    FontSpec fontSpec_;
    mutable const RealFont* font_ = nullptr;
    std::optional<Rect> clip_;
    std::optional<QRegion> updateRegion_;

    // What the painter holds.
    bool clipIsCurrent_ = false;
    DrawMode painterMode_ = DrawMode::Copy;
};

}  // namespace platform
