/*
 * Brackets the drawing of a pin with an opening and a closing picture comment. OpenPinComment
 * packs the pin's data behind the signature, or sends the bare signature when there is no pin or
 * no type pin. A reader depends on the order and width of the appended fields, so neither may
 * change alone.
 */
#include "modules/drawing/rendering/pin_comments.h"

#include <vector>

#include "framework/windows/win_window.h"
#include "modules/clients/pin_comment.h"
#include "modules/clients/records.h"
#include "modules/drawing/queries/geometry.h"

namespace drawing {
namespace {

// Low byte first, as many bytes as the argument's type has: a 16-bit 0x1234 becomes 34 12.
template <typename Word>
void AppendWord(std::vector<uint8_t>& data, Word word) {
    for (size_t byte = 0; byte < sizeof(Word); ++byte) {
        data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(word) >> (8 * byte)));
    }
}

// Padded with zeros; a text that fills the field has no terminator.
void AppendField(std::vector<uint8_t>& data, std::string text, size_t width) {
    // This also cuts a text longer than the field.
    text.resize(width);
    data.insert(data.end(), text.begin(), text.end());
}

}  // namespace

void OpenPinComment(WinWindow& window, const PinRec* pin) {
    const TypePinRec* typePin = pin ? pin->TypePin() : nullptr;
    if (!typePin) {
        window.WINPICTURECOMMENT(kPinCommentOpen, kPinCommentSignature);
        return;
    }
    const PinGeometry geometry = GetDevicePinGeometry(*pin->device, pin->index);
    // Subtracting a snapped offset keeps a pin end that lies on the grid on it.
    const LPNT end = geometry.endPoint - SnapToGrid(window.WINOFFSETGET());
    std::vector<uint8_t> data(kPinCommentSignature.begin(), kPinCommentSignature.end());
    AppendWord(data, typePin->pinType);
    AppendWord(data, geometry.direction);
    AppendWord(data, typePin->flags.Bits());
    AppendWord(data, end.v);
    AppendWord(data, end.h);
    // The explicit type fixes this field at four bytes.
    AppendWord(data, int32_t{typePin->stubLength});
    AppendField(data, pin->numberText, kMaxPinNumberLength);
    AppendField(data, typePin->name, kMaxNameLength);
    window.WINPICTURECOMMENT(kPinCommentOpen, data);
}

void ClosePinComment(WinWindow& window) {
    window.WINPICTURECOMMENT(kPinCommentClose, kPinCommentSignature);
}

}  // namespace drawing
