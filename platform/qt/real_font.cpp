/*
 * Finds, measures and draws fonts for text in which each byte is one character. A face name is
 * mapped to an installed family, and a RealFont is made once for each pixel size, style and face
 * and kept in a shared map. Its constructor looks up all 256 glyphs, while widths are added as
 * texts need them. Measuring and drawing use the same widths, so they agree. The functions at the
 * end list the families a user can choose from.
 */
#include "platform/qt/real_font.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/host_window.h"
#include "platform/qt/conversions.h"

namespace platform {
namespace {

constexpr int64_t kLargestPixelSize = 4000;

constexpr char kSans[] = "Liberation Sans";
constexpr char kMono[] = "Liberation Mono";
constexpr char kSerif[] = "Liberation Serif";

constexpr struct {
    const char* face;
    const char* family;
} kStandardFaces[] = {
    {"Arial", kSans},   {"Helv", kSans},        {"MS Sans Serif", kSans},
    {"Courier", kMono}, {"Courier New", kMono}, {"Times New Roman", kSerif},
};

using FontKey = std::tuple<int, bool, bool, std::string>;
// References to the fonts are handed out, and a std::map never moves its elements when others are
// added.
std::map<FontKey, RealFont> fonts;

const char* StandardFamily(const QString& face) {
    for (const auto& standard : kStandardFaces) {
        if (face.compare(QLatin1String(standard.face), Qt::CaseInsensitive) == 0) {
            return standard.family;
        }
    }
    return nullptr;
}

FontFamily Describe(const QString& name) {
    FontFamily family{.name = TextFromQt(name)};
    for (const QString& style : QFontDatabase::styles(name)) {
        const bool bold = QFontDatabase::bold(name, style);
        // Each installed style sets one of the four flags; several styles, such as different
        // weights, may set the same one.
        if (QFontDatabase::italic(name, style)) {
            (bold ? family.boldItalic : family.italic) = true;
        } else {
            (bold ? family.bold : family.regular) = true;
        }
    }
    return family;
}

}  // namespace

QString FamilyOf(std::string_view face) {
    const QString name = TextToQt(face);
    // Standard names win even over an installed font of that name, and case does not matter:
    // "courier" gives Liberation Mono. Unknown and empty names end at Liberation Sans.
    if (const char* family = StandardFamily(name)) return family;
    return !name.isEmpty() && QFontDatabase::hasFamily(name) ? name : kSans;
}

const RealFont& RealFont::Find(const FontSpec& spec, int dotsPerInch) {
    // Adding 36, half of 72, rounds to the nearest pixel: 11 points at 96 dots per inch give (1056
    // + 36) / 72 = 15. The 64-bit product cannot overflow.
    const int64_t pixels = (int64_t{spec.points} * dotsPerInch + 36) / 72;
    // Zero or negative points become a font of one pixel.
    const auto size = static_cast<int>(std::clamp<int64_t>(pixels, 1, kLargestPixelSize));
    // Runs when the application object is destroyed, so the fonts do not outlive it. Registered
    // while the map is still empty, not on every call.
    if (fonts.empty()) qAddPostRoutine([] { fonts.clear(); });
    // Builds a font only if the key is new. The key has the face as asked for, so two faces drawn
    // by one family have separate entries.
    return fonts.try_emplace({size, spec.bold, spec.italic, spec.face}, spec, size).first->second;
}

RealFont::RealFont(const FontSpec& spec, int pixelSize) {
    QFont font(FamilyOf(spec.face));
    font.setPixelSize(pixelSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font_ = QRawFont::fromFont(font);
    // The bounds keep lines at a positive ascent and stop a negative leading from pulling them
    // together.
    metrics_ = {.leading = qMax(qRound(font_.leading()), 0),
                .ascent = qMax(qRound(font_.ascent()), 1),
                .descent = qRound(font_.descent())};

    QString characters;
    for (int byte = 0; byte < 256; ++byte) {
        // Control characters become spaces, which keeps one character per byte, so that the glyph
        // at an index belongs to the byte of that value.
        characters += QChar(byte < ' ' ? u' ' : UnicodeOfByte(static_cast<char>(byte)));
    }
    const QList<quint32> glyphs = font_.glyphIndexesForString(characters);
    // If the lookup returns fewer glyphs, the rest stay 0.
    for (qsizetype byte = 0; byte < qMin<qsizetype>(glyphs.size(), 256); ++byte) {
        glyphs_[byte] = glyphs[byte];
    }
}

qreal RealFont::Advance(unsigned char byte) const {
    if (known_[byte]) return advances_[byte];
    known_[byte] = true;
    // Control characters take no room, except the tab: its glyph is that of a space, so it is as
    // wide as one.
    if (byte < ' ' && byte != '\t') return advances_[byte] = 0;
    // Design widths grow in step with the size, so a label keeps its proportions at any zoom.
    QPointF advance;
    // A failed lookup counts as width 0 and is remembered like any other.
    if (!font_.advancesForGlyphIndexes(&glyphs_[byte], &advance, 1, QRawFont::UseDesignMetrics)) {
        advance = {};
    }
    return advances_[byte] = advance.x();
}

int RealFont::Width(std::string_view text) const {
    qreal width = 0;
    for (const unsigned char byte : text) width += Advance(byte);
    // Rounded once at the end: three characters of 5.4 make 16, not 15. The limit keeps the sum
    // within the range of an int.
    return qRound(qMin(width, 1e9));
}

void RealFont::Draw(QPainter& painter, QPointF baseline, std::string_view text) const {
    QVarLengthArray<quint32, 128> glyphs;
    QVarLengthArray<QPointF, 128> positions;
    qreal x = 0;
    for (const unsigned char byte : text) {
        glyphs.append(glyphs_[byte]);
        positions.append({x, 0});
        x += Advance(byte);
    }
    QGlyphRun run;
    run.setRawFont(font_);
    // setRawData does not copy, so both arrays must live until the run is drawn.
    run.setRawData(glyphs.constData(), positions.constData(), static_cast<int>(glyphs.size()));
    painter.drawGlyphRun(baseline, run);
}

FontMetrics MeasureFont(const FontSpec& font) {
    return RealFont::Find(font, kScreenDotsPerInch).Metrics();
}

int MeasureText(const FontSpec& font, std::string_view text) {
    return RealFont::Find(font, kScreenDotsPerInch).Width(text);
}

std::vector<FontFamily> InstalledFontFamilies() {
    std::vector<FontFamily> families;
    for (const auto& standard : kStandardFaces) {
        // The standard faces come first and claim all four styles, without asking the font
        // database.
        families.push_back({standard.face, true, true, true, true});
    }
    for (const QString& name : QFontDatabase::families(QFontDatabase::Latin)) {
        // An installed font with a standard name is left out here, or it would be listed twice.
        if (!StandardFamily(name) && QFontDatabase::isScalable(name)) {
            families.push_back(Describe(name));
        }
    }
    return families;
}

// The same names in the same order as InstalledFontFamilies, without the cost of looking up each
// family's styles.
std::vector<std::string> InstalledFontFamilyNames() {
    std::vector<std::string> names;
    for (const auto& standard : kStandardFaces) names.emplace_back(standard.face);
    for (const QString& name : QFontDatabase::families(QFontDatabase::Latin)) {
        if (!StandardFamily(name) && QFontDatabase::isScalable(name)) {
            names.push_back(TextFromQt(name));
        }
    }
    return names;
}

bool HasScalableFonts() {
    const QStringList names = QFontDatabase::families();
    return std::any_of(names.begin(), names.end(),
                       [](const QString& name) { return QFontDatabase::isScalable(name); });
}

}  // namespace platform
