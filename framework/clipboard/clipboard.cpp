#include "framework/clipboard/clipboard.h"

#include <utility>

#include "framework/clipboard/bitmap.h"
#include "framework/clipboard/bitmap_conversion.h"
#include "framework/pictures/picture.h"
#include "platform/clipboard.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::string_view kPictureFormat = "Pict";
constexpr size_t kLengthWordSize = 4;

std::optional<ClipboardAccess> opening;
// What was put since the last opening for writing. The desktop takes all formats at once.
platform::ClipboardContents written;
bool holdsOwnPicture = false;
bool convertsPictures = true;

std::string FormatOf(ECLPTYPE type) { return "BQ" + std::to_string(static_cast<int>(type)); }

std::string Replaced(std::string_view text, std::string_view pattern,
                     std::string_view replacement) {
    std::string result;
    for (size_t at; (at = text.find(pattern)) != text.npos;
         text.remove_prefix(at + pattern.size())) {
        result.append(text.substr(0, at)).append(replacement);
    }
    return result.append(text);
}

// A block is its data behind a little-endian length word.
bool PutBlock(std::string_view format, std::span<const uint8_t> data) {
    if (opening != ClipboardAccess::Write || data.size() > kMaxClipboardBlock) return false;
    Bytes block;
    for (size_t i = 0; i < kLengthWordSize; ++i) {
        block.push_back(static_cast<uint8_t>(data.size() >> (8 * i)));
    }
    block.insert(block.end(), data.begin(), data.end());
    written.blocks[std::string(format)] = std::move(block);
    platform::SetClipboard(written);
    return true;
}

std::optional<Bytes> GetBlock(std::string_view format) {
    if (!opening) return {};
    const std::optional<Bytes> block = platform::ClipboardBlock(format);
    if (!block || block->size() < kLengthWordSize) return {};
    size_t length = 0;
    for (size_t i = 0; i < kLengthWordSize; ++i) length |= size_t{(*block)[i]} << (8 * i);
    const std::span data = std::span(*block).subspan(kLengthWordSize);
    if (length > data.size() || data.size() > kMaxClipboardBlock) return {};
    return Bytes(data.begin(), data.begin() + static_cast<ptrdiff_t>(length));
}

// False once another program has replaced the clipboard's contents.
bool OwnPictureIsStillThere() {
    const auto own = written.blocks.find(kPictureFormat);
    return own != written.blocks.end() && platform::ClipboardBlock(kPictureFormat) == own->second;
}

}  // namespace

bool CLPOPEN(ClipboardAccess access) {
    if (opening) return false;
    opening = access;
    if (access == ClipboardAccess::Write) {
        holdsOwnPicture = false;
        written = {};
        platform::SetClipboard(written);
    }
    return true;
}

bool CLPCLOSE() { return std::exchange(opening, std::nullopt).has_value(); }

bool CLPCLEAR() {
    const bool opened = CLPOPEN(ClipboardAccess::Write);
    CLPCLOSE();
    return opened;
}

bool CLPTEXTAVAILABLE() { return platform::ClipboardHasText(); }

std::optional<std::string> CLPTEXTGET() {
    if (!opening) return {};
    const std::optional<std::string> block = platform::ClipboardText();
    if (!block) return {};
    // The limit counts the text as the program sees it, so that whatever can be cut can be pasted.
    std::string text = Replaced(*block, "\r\n", "\n");
    if (text.size() > kMaxClipboardText) return {};
    return text;
}

bool CLPTEXTPUT(std::string_view text) {
    if (opening != ClipboardAccess::Write || text.size() > kMaxClipboardText) return false;
    written.text = Replaced(text, "\n", "\r\n");
    platform::SetClipboard(written);
    return true;
}

bool CLPPICTUREAVAILABLE() { return platform::ClipboardHasBlock(kPictureFormat); }

std::unique_ptr<PicPicture> CLPPICTUREGET() {
    const std::optional<Bytes> bytes = GetBlock(kPictureFormat);
    if (!bytes) return nullptr;
    std::unique_ptr<PicPicture> picture = PicPicture::FromBytes(*bytes, EPICFORMAT::Macintosh);
    return picture && picture->PICSIZE() > 0 ? std::move(picture) : nullptr;
}

bool CLPPICTUREPUT(PicPicture& picture) {
    if (picture.PICTRANSMOGRIFY(EPICFORMAT::Macintosh) != PicResult::Ok) return false;
    const size_t size = picture.PICSIZE();
    if (size == 0 || !PutBlock(kPictureFormat, picture.PICBUFFERGET().first(size))) return false;
    holdsOwnPicture = true;
    return true;
}

bool CLPAPPLICATIONAVAILABLE(ECLPTYPE type) { return platform::ClipboardHasBlock(FormatOf(type)); }

std::optional<Bytes> CLPAPPLICATIONGET(ECLPTYPE type) { return GetBlock(FormatOf(type)); }

bool CLPAPPLICATIONPUT(ECLPTYPE type, std::span<const uint8_t> data) {
    return PutBlock(FormatOf(type), data);
}

void CLPPICTURETOBITMAPONAPPSWAP(bool convert) { convertsPictures = convert; }

void ClpAppSuspend() {
    if (!holdsOwnPicture || !convertsPictures || !OwnPictureIsStillThere()) return;
    holdsOwnPicture = false;
    const OpenClipboard open(ClipboardAccess::Read);
    const std::unique_ptr<PicPicture> picture = open ? CLPPICTUREGET() : nullptr;
    const std::unique_ptr<BitBitmap> bitmap = picture ? UTLPICTURETOBITMAP(*picture) : nullptr;
    if (!bitmap) return;
    written.png = bitmap->BitPictureMake();
    platform::SetClipboard(written);
}

void ClpExit() { ClpAppSuspend(); }
