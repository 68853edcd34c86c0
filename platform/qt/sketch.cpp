/*
 * Turns the text of a sketch into an image. The first line holds the size and then the hot spot;
 * each later line is a statement, a keyword with its arguments. RenderSketch cuts the text into
 * lines and these into words, and DrawStatement carries them out in order on one painter, so a pen
 * or fill holds for the statements after it. A halo statement draws nothing by itself but has
 * WithHalo add a rim at the end.
 */
#include "platform/qt/sketch.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Takes the words of one line of a compiled sketch.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    bool AtEnd() const { return rest_.empty(); }
    std::string_view Rest() const { return rest_; }

    // Without a separator the whole rest is the word, and the min keeps the cut within the text.
    // Two separators in a row give an empty word.
    std::string_view Next(char separator = ' ') {
        const std::string_view word = rest_.substr(0, rest_.find(separator));
        rest_.remove_prefix(std::min(word.size() + 1, rest_.size()));
        return word;
    }
    // A missing or malformed number reads as 0.
    double Number() {
        const std::string_view word = Next();
        return QByteArray(word.data(), static_cast<qsizetype>(word.size())).toDouble();
    }
    QPointF Point() {
        const double x = Number();
        return {x, Number()};
    }
    // Two opposite corners, not a corner and a size: "10 10 30 20" is 20 wide and 10 high.
    QRectF Rect() {
        const QPointF corner = Point();
        return {corner, Point()};
    }
    QColor Colour() {
        const double rgb = Number();
        // A decimal number: 16711680, or 0xFF0000, is opaque red. Any negative one means no
        // colour.
        return rgb < 0 ? QColor(Qt::transparent) : QColor(static_cast<QRgb>(rgb));
    }

private:
    std::string_view rest_;
};

QPen PenOf(const QColor& colour, double width) {
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QPainterPath ReadPath(Words& words) {
    QPainterPath path;
    while (!words.AtEnd()) {
        const std::string_view step = words.Next();
        if (step == "Z") {
            path.closeSubpath();
            continue;
        }
        // M and L take one point, Q two; any other letter but Z is read as a cubic curve with
        // three.
        const QPointF first = words.Point();
        if (step == "M") {
            path.moveTo(first);
        } else if (step == "L") {
            path.lineTo(first);
        } else if (const QPointF second = words.Point(); step == "Q") {
            path.quadTo(first, second);
        } else {
            path.cubicTo(first, second, words.Point());
        }
    }
    return path;
}

void DrawText(QPainter& painter, Words& words) {
    QPointF anchor = words.Point();
    QFont font("Liberation Sans");
    font.setPixelSize(std::max(1, qRound(words.Number())));
    const double partBeforeAnchor = words.Number();
    font.setBold(words.Number() != 0);
    const QString text =
        QString::fromLatin1(words.Rest().data(), static_cast<qsizetype>(words.Rest().size()));
    // Measured once size and weight are set. A part of 0.5 centres the text: 40 wide at x 100, it
    // starts at 80.
    anchor.rx() -= partBeforeAnchor * QFontMetricsF(font).horizontalAdvance(text);
    painter.setFont(font);
    painter.drawText(anchor, text);
}

void DrawStatement(QPainter& painter, std::string_view keyword, Words& words) {
    constexpr int kStepsOfDegree = 16;
    if (keyword == "pen") {
        // Read in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed.
        const QColor colour = words.Colour();
        painter.setPen(PenOf(colour, words.Number()));
    } else if (keyword == "fill") {
        painter.setBrush(words.Colour());
    } else if (keyword == "line" || keyword == "polygon") {
        QPolygonF points;
        while (!words.AtEnd()) points << words.Point();
        keyword == "line" ? painter.drawPolyline(points) : painter.drawPolygon(points);
    } else if (keyword == "rect") {
        const QRectF rect = words.Rect();
        const double radius = words.Number();
        painter.drawRoundedRect(rect, radius, radius);
    } else if (keyword == "oval") {
        painter.drawEllipse(words.Rect());
    } else if (keyword == "arc") {
        const QRectF rect = words.Rect();
        const int start = qRound(words.Number() * kStepsOfDegree);
        painter.drawArc(rect, start, qRound(words.Number() * kStepsOfDegree));
    } else if (keyword == "path") {
        painter.drawPath(ReadPath(words));
    } else if (keyword == "text") {
        DrawText(painter, words);
    }
}

QImage WithHalo(const QImage& drawing) {
    QImage white = drawing;
    QPainter whitener(&white);
    // Keeps the drawing's alpha but makes its colour white. Nine copies, shifted by up to one
    // unit, then go beneath the drawing, so the rim is two pixels wide at ratio 2.
    whitener.setCompositionMode(QPainter::CompositionMode_SourceIn);
    whitener.fillRect(white.rect(), Qt::white);
    whitener.end();

    QImage result = drawing;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    for (const int x : {-1, 0, 1}) {
        for (const int y : {-1, 0, 1}) painter.drawImage(x, y, white);
    }
    painter.end();
    return result;
}

}  // namespace

QImage RenderSketch(std::string_view text, qreal pixelRatio) {
    constexpr QRgb kInk = 0x22303C;
    QImage image(SketchSize(text) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    // Missing numbers read as 0, so an empty text has an empty size and ends here, before a
    // painter needs the image.
    if (image.isNull()) return image;
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(PenOf(kInk, 1));
    bool halo = false;
    Words lines(text);
    lines.Next('\n');
    while (!lines.AtEnd()) {
        Words words(lines.Next('\n'));
        const std::string_view keyword = words.Next();
        halo = halo || keyword == "halo";
        DrawStatement(painter, keyword, words);
    }
    painter.end();
    return halo ? WithHalo(image) : image;
}

QSize SketchSize(std::string_view text) {
    const QPoint size = Words(Words(text).Next('\n')).Point().toPoint();
    return {size.x(), size.y()};
}

QPoint SketchHotSpot(std::string_view text) {
    Words head(Words(text).Next('\n'));
    // Steps over the size: "32 32 5 7" gives 5, 7.
    head.Point();
    return head.Point().toPoint();
}

}  // namespace platform
