// A recorded drawing: part symbols, picture resources and the clipboard's pictures. The bytes are
// a version-1 PICT, in either byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct LRCT;
class TskVornModule;

enum class EPICFORMAT : int16_t {
    Internal = 0,   // Little-endian: how pictures are recorded and drawn.
    Macintosh = 1,  // Big-endian: how they are stored and exchanged.
};

// The low two bits turn the picture as seen on the screen; 8 mirrors it top to bottom first.
enum class EPICMIRRORROTATE : int16_t {
    RotateLeft = 0,
    RotateRight = 1,
    Rotate180 = 2,
    None = 3,
    MirrorRotateLeft = 8,
    MirrorRotateRight = 9,
    MirrorLeftRight = 10,
    MirrorTopBottom = 11,
};

enum class PicResult : int16_t {
    Ok = 0,
    Empty = 2,
    NotVersion1 = 3,
    Damaged = 4,  // Its opcodes run past its end, or one of them cannot be drawn.
};

inline constexpr size_t kMaxPictureBytes = 64000;
inline constexpr int32_t kLogicalPerPictureUnit = 14;  // A picture unit is 1/72 inch.

// Operations that need internal order convert the picture in place, and it stays converted.
class PicPicture {
public:
    explicit PicPicture(TskVornModule* module = nullptr, EPICFORMAT format = EPICFORMAT::Internal)
        : module_(module), format_(format) {}

    // A copy of the bytes, which are not examined. Null if they are more than kMaxPictureBytes.
    static std::unique_ptr<PicPicture> FromBytes(std::span<const uint8_t> bytes, EPICFORMAT format,
                                                 TskVornModule* module = nullptr);

    // Loads a picture resource of the picture's module (of the core if it has none).
    bool PICCREATERES(int id);

    // Null if the picture is empty or damaged.
    std::unique_ptr<PicPicture> PICDUPLICATE() const;
    // A copy turned about the frame's top-left corner, in internal order, or null. Except with
    // None, it has no module and none of the comments that modules recorded.
    std::unique_ptr<PicPicture> PICDUPLICATE(EPICMIRRORROTATE turn);

    // Replaces the buffer by `size` zero bytes for the caller to fill; empty if that is too many.
    std::span<uint8_t> PICBUFFERALLOC(size_t size);
    void PICBUFFERFREE() { buffer_ = {}; }
    // The buffer may be longer than the picture.
    std::span<uint8_t> PICBUFFERGET() { return buffer_; }
    std::span<const uint8_t> PICBUFFERGET() const { return buffer_; }
    size_t PICBUFFERSIZE() const { return buffer_.size(); }

    // Only says which order the bytes are in; PICTRANSMOGRIFY changes it.
    void PICFORMATSET(EPICFORMAT format) { format_ = format; }
    EPICFORMAT PICFORMATGET() const { return format_; }
    // Also reduces plain texts to printable ASCII. A failure leaves the picture as it was.
    PicResult PICTRANSMOGRIFY(EPICFORMAT format);

    // In logical units. A failure leaves `frame` as it was.
    PicResult PICRECTGET(LRCT& frame);
    PicResult PICRECTSET(const LRCT& frame);

    // The bytes up to and including the end opcode; 0 if the picture is empty or damaged.
    size_t PICSIZE() const;
    // 0 if the picture is empty, 1 for version 1, 2 for anything else.
    int PICVERSIONGET() const;

    // Looks at the header alone.
    PicResult Check() const;
    TskVornModule* Module() const { return module_; }

private:
    PicResult MakeInternal();

    TskVornModule* module_;
    EPICFORMAT format_;
    std::vector<uint8_t> buffer_;
};
