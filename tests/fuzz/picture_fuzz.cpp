// Sizes, converts, draws and turns a picture. The input's first byte chooses its byte order and
// the turn.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "framework/clipboard/bitmap.h"
#include "framework/pictures/picture.h"
#include "framework/windows/win_window.h"
#include "platform/application.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

void StartPlatform() {
    static int argc = 1;
    static char name[] = "fuzz_picture";
    // These are static because Qt keeps referring to argc and argv for as long as its application
    // object lives.
    static char* argv[] = {name, nullptr};
    // Set before the application is constructed, as Qt chooses its platform plugin then; offscreen
    // needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // As a thread_local it ends before the statics that it relies on.
    thread_local const platform::Application application(argc, argv);
}

void Convert(PicPicture picture, EPICFORMAT to) {
    const PicPicture before = picture;
    const bool converted = picture.PICTRANSMOGRIFY(to) == PicResult::Ok;
    // Conversion must succeed exactly when the picture has a size above 0. If it fails, the bytes
    // must be as they were, which the copy taken first makes it possible to compare.
    Require(converted == (before.PICSIZE() > 0));
    if (converted) return;
    Require(std::equal(before.PICBUFFERGET().begin(), before.PICBUFFERGET().end(),
                       picture.PICBUFFERGET().begin()));
}

void Draw(PicPicture& picture) {
    WinWindow window(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None);
    Require(window.WINBITMAPCAPTURESTART({0, 0, kUnitsPerInch, kUnitsPerInch}));
    window.WinDrawPicture({}, picture);
    // Whatever tools and fonts the picture selects, drawing must leave the window with the system
    // ones.
    Require(window.WINTOOLGET() == WINTOOLSYSTEMGET() && window.WINFONTGET() == WINFONTSYSTEMGET());
    Require(window.WINBITMAPCAPTURESTOP() != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint8_t kBigEndianBit = 0x04;
    // The two masks share no bits, so byte order and turn vary independently: a first byte of 0x0D
    // means big-endian with turn 0x09.
    constexpr uint8_t kTurnBits = 0x0B;
    if (size == 0) return 0;
    StartPlatform();

    const bool bigEndian = (data[0] & kBigEndianBit) != 0;
    const auto picture = PicPicture::FromBytes(
        {data + 1, size - 1}, bigEndian ? EPICFORMAT::Macintosh : EPICFORMAT::Internal);
    if (!picture) return 0;

    Require(picture->PICSIZE() <= picture->PICBUFFERSIZE());
    // Converts to the format that the picture was not read in, so both directions get tried.
    Convert(*picture, bigEndian ? EPICFORMAT::Internal : EPICFORMAT::Macintosh);
    Draw(*picture);
    // A turn may give no picture, but one that it does give must have a size above 0.
    if (const auto turned = picture->PICDUPLICATE(EPICMIRRORROTATE(data[0] & kTurnBits))) {
        Require(turned->PICSIZE() > 0);
    }
    return 0;
}
