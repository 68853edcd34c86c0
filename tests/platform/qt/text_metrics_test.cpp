// The resource compiler sizes labels and buttons without a font at hand; what it computes must hold
// the text as the controls' font draws it.
#include "tools/resource_compiler/text_metrics.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "platform/code_page.h"
#include "tests/harness/harness.h"

namespace platform {
namespace {

class CompiledTextWidths : public AppTest {
protected:
    void SetUp() override { StartPlatform(); }

    // As the controls draw it.
    static int DrawnWidth(std::string_view text) {
        QFont font("Liberation Sans");
        font.setPixelSize(13);
        const std::u16string wide = TextToUtf16(text);
        return QFontMetrics(font).horizontalAdvance(
            QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())));
    }
};

TEST_F(CompiledTextWidths, HoldEveryCharacterAndLongRunsOfTheWidestAndNarrowest) {
    std::vector<std::string> texts = {
        "Structure check completed OK.  Circuit error has been removed.",
        "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", "llllllllllllllllllllllllllllllllllllllll",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char16_t unicode = UnicodeOfByte(static_cast<char>(byte));
        if (unicode >= 0x7F && unicode <= 0x9F) continue;  // no glyph
        texts.emplace_back(8, static_cast<char>(byte));
    }
    for (const std::string& text : texts) {
        EXPECT_GE(resources::TextWidth(text), DrawnWidth(text))
            << "0x" << std::hex << (static_cast<unsigned>(text[0]) & 0xFF) << " " << text;
    }
}

}  // namespace
}  // namespace platform
