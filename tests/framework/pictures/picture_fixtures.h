// Pictures spelled out in bytes, and a window that notes what a picture asks it to draw.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/pictures/picture.h"
#include "framework/pictures/playback.h"
#include "framework/windows/win_window.h"

using Bytes = std::vector<uint8_t>;

// Pairs of hexadecimal digits, with blanks wherever they help.
inline Bytes Hex(std::string_view text) {
    Bytes bytes;
    for (size_t at = 0; (at = text.find_first_not_of(' ', at)) != text.npos; at += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(at, 2)), {}, 16)));
    }
    return bytes;
}

// In Macintosh order, with the frame (0, 0, 20, 40) and the end opcode.
inline std::unique_ptr<PicPicture> PictureOf(const std::string& opcodes) {
    return PicPicture::FromBytes(Hex("0000 0000 0000 0014 0028 1101" + opcodes + "FF"),
                                 EPICFORMAT::Macintosh);
}

inline Bytes BytesOf(const PicPicture& picture) {
    return {picture.PICBUFFERGET().begin(), picture.PICBUFFERGET().end()};
}

// Picture units, or pixels at 1:1, as logical units.
constexpr LPNT At(int v, int h) { return {v * kUnitsPerPixel, h * kUnitsPerPixel}; }
constexpr LRCT Box(int top, int left, int bottom, int right) {
    return LRCT::Spanning(At(top, left), At(bottom, right));
}

class PlainWindow : public WinWindow {
public:
    PlainWindow() : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None) {}
};

inline std::unique_ptr<PicPicture> Record(const std::function<void(WinWindow&)>& draw,
                                          const LRCT& frame = Box(0, 0, 20, 40)) {
    PlainWindow window;
    window.WinPictureCaptureStart(frame);
    draw(window);
    return window.WINPICTURECAPTURESTOP();
}

// Coordinates are noted as "v,h" in picture units.
class CallLog : public PlainWindow {
public:
    std::vector<std::string> calls;
    std::vector<WINTOOL> tools;  // One for each call, as are the fonts.
    std::vector<WinFont> fonts;

    void WinMoveTo(LPNT point) override { pen_ = point; }
    void WinDrawLine(LPNT end) override { Note("line", {pen_, end}); }
    void WinDrawRect(const LRCT& r) override { Note("rect", {r.TopLeft(), r.BottomRight()}); }
    void WINDRAWOVAL(const LRCT& r) override { Note("oval", {r.TopLeft(), r.BottomRight()}); }
    void WINDRAWROUNDRECT(const LRCT& r, int32_t width, int32_t height) override {
        Note("round", {r.TopLeft(), r.BottomRight(), {height, width}});
    }
    void WinDrawArc(const LRCT& r, LPNT start, LPNT end) override {
        Note("arc", {r.TopLeft(), r.BottomRight(), start, end});
    }
    void WINDRAWPOLYGON(std::span<const LPNT> points) override {
        Note("polygon", {points.begin(), points.end()});
    }
    void WinDrawText(LPNT at, std::string_view text) override {
        Note("text " + std::string(text), {at});
    }
    void WinDrawTextInRect(LPNT at, EUTLANCHOR, TextBlockFlags, std::string_view text) override {
        Note("block " + std::string(text), {at});
    }
    bool WINPICTURECOMMENT(int kind, std::span<const uint8_t> data) override {
        Note("comment " + std::to_string(kind) + " " + std::string(data.begin(), data.end()), {});
        return true;
    }

private:
    void Note(std::string call, const std::vector<LPNT>& points) {
        for (const LPNT point : points) {
            call += StrFormat(" %d,%d", WINSNAPHEIGHT(point.v) / kUnitsPerPixel,
                              WINSNAPWIDTH(point.h) / kUnitsPerPixel);
        }
        calls.push_back(call);
        tools.push_back(WINTOOLGET());
        fonts.push_back(WINFONTGET());
    }

    LPNT pen_;
};

// What the picture draws when it is placed at its own frame.
inline std::vector<std::string> CallsOf(PicPicture& picture) {
    CallLog log;
    LRCT frame;
    picture.PICRECTGET(frame);
    if (PicDraw(picture, frame.TopLeft(), log) != PicResult::Ok) log.calls.push_back("failed");
    return log.calls;
}
