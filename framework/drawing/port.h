// Where a window's drawing goes, and how its logical units become the pixels of that device.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/util/geometry.h"
#include "framework/windows/window_types.h"
#include "platform/geometry.h"

namespace platform {
class Surface;
}

// A positive fraction. Results are rounded to the nearest, halves away from zero.
struct Ratio {
    int64_t multiplier = 1;
    int64_t divisor = 1;

    constexpr int64_t Of(int64_t value) const {
        return (value * multiplier + (value < 0 ? -divisor : divisor) / 2) / divisor;
    }
    constexpr Ratio Inverse() const { return {divisor, multiplier}; }
};

enum class PortKind { Screen, Picture, Bitmap, Printer };

// As it is constructed, a port is the plain mapping: 14 units a pixel, without offset or zoom.
// Device coordinates are held to 16 bits, at both ends.
class WinPort {
public:
    static constexpr int kScreenDotsPerInch = 72;

    constexpr WinPort() = default;
    WinPort(PortKind kind, platform::Surface* drawable, int dotsPerInchH = kScreenDotsPerInch,
            int dotsPerInchV = kScreenDotsPerInch);

    PortKind Kind() const { return kind_; }
    // Null for a picture, and for a window without a native window.
    platform::Surface* Drawable() const { return drawable_; }
    int DotsPerInchH() const { return dotsPerInchH_; }

    // The logical point at device (0, 0).
    LPNT Offset() const { return offset_; }
    void SetOffset(LPNT offset) { offset_ = offset; }
    WinScale Zoom() const { return zoom_; }
    // A picture stays at 1:1. A fraction that is not positive is refused.
    void SetZoom(WinScale zoom);

    // Distances, which have no offset.
    int WidthToDevice(int64_t width) const { return Narrow<int16_t>(h_.Of(width)); }
    int HeightToDevice(int64_t height) const { return Narrow<int16_t>(v_.Of(height)); }
    int32_t WidthToLogical(int64_t width) const { return Narrow<int32_t>(h_.Inverse().Of(width)); }
    int32_t HeightToLogical(int64_t height) const {
        return Narrow<int32_t>(v_.Inverse().Of(height));
    }
    int32_t SnapWidth(int32_t width) const { return WidthToLogical(h_.Of(width)); }
    int32_t SnapHeight(int32_t height) const { return HeightToLogical(v_.Of(height)); }

    platform::Point ToDevice(LPNT point) const {
        return {WidthToDevice(int64_t{point.h} - offset_.h),
                HeightToDevice(int64_t{point.v} - offset_.v)};
    }
    LPNT ToLogical(platform::Point point) const;

    // The bottom and right edges go by the last 14 units inside them, whatever the zoom. A device
    // rectangle is never inside out.
    platform::Rect ToDevice(const LRCT& rect) const;
    LRCT ToLogical(const platform::Rect& rect) const;

    // Device coordinates in the form that a picture's recorder takes.
    LPNT ToPicture(LPNT point) const;
    LRCT ToPicture(const LRCT& rect) const;

    // In the points that the platform sizes fonts in.
    int FontSizeToDevice(int points) const;
    int PenWidthToDevice(int64_t width) const;

private:
    template <typename T>
    static constexpr T Narrow(int64_t value) {
        return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(),
                                                  std::numeric_limits<T>::max()));
    }

    PortKind kind_ = PortKind::Screen;
    platform::Surface* drawable_ = nullptr;
    int dotsPerInchH_ = kScreenDotsPerInch;
    int dotsPerInchV_ = kScreenDotsPerInch;
    LPNT offset_;
    WinScale zoom_;
    Ratio h_ = {kScreenDotsPerInch, kUnitsPerInch};
    Ratio v_ = {kScreenDotsPerInch, kUnitsPerInch};
};

inline constexpr WinPort kPlainPort;
