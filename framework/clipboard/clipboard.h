// The clipboard: text, pictures and blocks of the modules' own data.
//
// Getting and putting need the clipboard open, and openings do not nest. The availability tests
// work at any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PicPicture;

// The private formats.
enum class ECLPTYPE : int16_t { First = 0, Second = 1 };

enum class ClipboardAccess { Read, Write };

inline constexpr size_t kMaxClipboardText = 32766;
inline constexpr size_t kMaxClipboardBlock = 65500;

// False when it is already open. Opening for writing empties it.
bool CLPOPEN(ClipboardAccess access);
bool CLPCLOSE();
bool CLPCLEAR();

// Holds the clipboard open for a scope.
class [[nodiscard]] OpenClipboard {
public:
    explicit OpenClipboard(ClipboardAccess access) : open_(CLPOPEN(access)) {}
    ~OpenClipboard() {
        if (open_) CLPCLOSE();
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;

    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// Lines end with LF alone. A text above the limit is neither got nor put.
bool CLPTEXTAVAILABLE();
std::optional<std::string> CLPTEXTGET();
bool CLPTEXTPUT(std::string_view text);

bool CLPPICTUREAVAILABLE();
// In Macintosh byte order and without a module; null when there is none or it is damaged.
std::unique_ptr<PicPicture> CLPPICTUREGET();
// Leaves the caller's picture in Macintosh byte order.
bool CLPPICTUREPUT(PicPicture& picture);

bool CLPAPPLICATIONAVAILABLE(ECLPTYPE type);
std::optional<std::vector<uint8_t>> CLPAPPLICATIONGET(ECLPTYPE type);
bool CLPAPPLICATIONPUT(ECLPTYPE type, std::span<const uint8_t> data);

// Whether a picture that the program put is also rendered for other programs when the user turns to
// one, or quits. On at first.
void CLPPICTURETOBITMAPONAPPSWAP(bool convert);

// The program is deactivated: renders its picture for other programs.
void ClpAppSuspend();
void ClpExit();
