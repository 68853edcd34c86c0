// A font at one size, with the glyph and width of every character looked up once. Texts are then
// measured and drawn without any shaping.
#pragma once

#include <QRawFont>
#include <QString>
#include <array>
#include <bitset>
#include <string_view>

#include "platform/font.h"

class QPainter;

namespace platform {

class RealFont {
public:
    // Cached until the application ends. The angle plays no part.
    static const RealFont& Find(const FontSpec& spec, int dotsPerInch);

    RealFont(const FontSpec& spec, int pixelSize);

    const FontMetrics& Metrics() const { return metrics_; }
    int Width(std::string_view text) const;
    // In the colour of the painter's pen.
    void Draw(QPainter& painter, QPointF baseline, std::string_view text) const;

private:
    // A width costs the glyph's outline, and most fonts only ever show a few dozen characters, so
    // each is looked up when first needed.
    qreal Advance(unsigned char byte) const;

    QRawFont font_;
    FontMetrics metrics_;
    std::array<quint32, 256> glyphs_{};
    mutable std::array<qreal, 256> advances_{};
    mutable std::bitset<256> known_;
};

// The family that draws a face.
QString FamilyOf(std::string_view face);

}  // namespace platform
