// Pastes a picture into a symbol, or loads it as a part's, then picks at the shapes, undoes and
// redoes, and saves them. The input's length chooses which.
#include <cstdlib>

#include "framework/pictures/picture.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/canvas/picture_decoder.h"
#include "modules/symboleditor/pins/pin_list.h"
#include "platform/application.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void StartPlatform() {
    static int argc = 1;
    static char name[] = "fuzz_symbol_picture";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // As a thread_local it ends before the statics that it relies on.
    thread_local const platform::Application application(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace symboleditor;
    const auto picture = PicPicture::FromBytes({data, size}, EPICFORMAT::Internal);
    if (!picture) return 0;
    StartPlatform();

    PinList pins;
    TEditWin canvas(nullptr, nullptr);
    SymbolDrawing& drawing = canvas.Drawing();
    drawing.SetPinList(&pins);
    const auto purpose = size % 2 ? DecodeFor::Loading : DecodeFor::Pasting;
    const LPNT origin = DecodePicture(canvas, *picture, purpose);
    HitObject(canvas, drawing.Shapes(), origin);

    const size_t shapes = drawing.Shapes().size();
    const size_t entries = pins.Entries().size();
    drawing.UndoLast();
    if (!drawing.Shapes().empty()) std::abort();
    drawing.UndoLast();
    if (drawing.Shapes().size() != shapes || pins.Entries().size() != entries) std::abort();
    canvas.CaptureSymbol();
    return 0;
}
