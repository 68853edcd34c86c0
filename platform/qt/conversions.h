// Between the layer's own types and Qt's.
#pragma once

#include <QColor>
#include <QFile>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/code_page.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

inline QPoint ToQt(Point point) { return {point.x, point.y}; }
inline QSize ToQt(Size size) { return {size.width, size.height}; }
// An inverted rectangle becomes an empty one.
inline QRect ToQt(const Rect& rect) {
    // With left 10 and right 4 the width is -6, which becomes 0.
    return {rect.left, rect.top, qMax(rect.Width(), 0), qMax(rect.Height(), 0)};
}

inline Point FromQt(QPoint point) { return {point.x(), point.y()}; }
inline Size FromQt(QSize size) { return {size.width(), size.height()}; }
inline Rect FromQt(const QRect& rect) {
    // The edges come from the width because QRect::right() is one less than the edge meant here: x
    // 10 and width 5 give 15, where right() says 14.
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// fromRgb ignores any alpha bits, so the result is opaque.
inline QColor ColorToQt(Color color) { return QColor::fromRgb(color); }
inline QColor ColorToQt(SystemColor color) { return ColorToQt(ColorOf(color)); }

inline QString TextToQt(std::string_view text) {
    return QString::fromStdU16String(TextToUtf16(text));
}
inline std::string TextFromQt(const QString& text) { return TextFromUtf16(text.toStdU16String()); }

// For widgets that would take an ampersand for a mnemonic.
inline QString LiteralLabel(std::string_view text) { return TextToQt(text).replace('&', "&&"); }

inline QString PathToQt(std::string_view path) {
    // File names go through Qt's own file name encoding rather than TextToQt; PathFromQt must stay
    // its counterpart.
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
inline std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace platform
