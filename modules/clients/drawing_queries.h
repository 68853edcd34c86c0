// The drawing module's functions for asking about its objects, scanning them, and being told of
// their changes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/containers/notify.h"
#include "modules/clients/circuit_notifications.h"
#include "modules/clients/drawing_link.h"
#include "modules/clients/object_info.h"
#include "modules/clients/scans.h"

// The items are handled in order. The first that the object does not have is reported to the user
// and ends the call with false; so does, silently, a pin or page that is out of range.
SXM_FUNCTION(SxmGetObjInfo_V, bool(Record* object, std::span<const InfoGet> items));
SXM_FUNCTION(SxmSetObjInfo_V,
             bool(Record* object, std::span<const InfoSet> items, RedrawMode redraw));
// Of a device's or type's pin, or of a circuit's port, counted from 1.
SXM_FUNCTION(SxmGetObjPinInfo_V, bool(Record* object, int pin, std::span<const InfoGet> items));
SXM_FUNCTION(SxmGetObjPageInfo_V, bool(Record* circuit, int page, std::span<const InfoGet> items));

inline bool SxmGetObjInfo(Record* object, std::initializer_list<InfoGet> items) {
    return SxmGetObjInfo_V(object, std::span(items));
}
inline bool SxmSetObjInfo(Record* object, std::initializer_list<InfoSet> items,
                          RedrawMode redraw = RedrawMode::None) {
    return SxmSetObjInfo_V(object, std::span(items), redraw);
}
inline bool SxmGetObjPinInfo(Record* object, int pin, std::initializer_list<InfoGet> items) {
    return SxmGetObjPinInfo_V(object, pin, std::span(items));
}
inline bool SxmGetObjPageInfo(Record* circuit, int page, std::initializer_list<InfoGet> items) {
    return SxmGetObjPageInfo_V(circuit, page, std::span(items));
}

// One item; zero, null or empty if the call fails.
template <typename T>
T SxmInfo(Record* object, InfoKey<T> key) {
    T value{};
    SxmGetObjInfo(object, {key.Into(value)});
    return value;
}
template <typename T>
T SxmPinInfo(Record* object, int pin, InfoKey<T> key) {
    T value{};
    SxmGetObjPinInfo(object, pin, {key.Into(value)});
    return value;
}
template <typename T>
T SxmPageInfo(Record* circuit, int page, InfoKey<T> key) {
    T value{};
    SxmGetObjPageInfo(circuit, page, {key.Into(value)});
    return value;
}
template <typename T>
bool SxmSetInfo(Record* object, InfoKey<T> key, const std::type_identity_t<T>& value,
                RedrawMode redraw = RedrawMode::None) {
    return SxmSetObjInfo(object, {key.From(value)}, redraw);
}

// The object is a circuit, a signal (for its net, or a bus for its members), or null for the open
// designs. False if the procedure stopped the scan.
SXM_FUNCTION(SxmScanObjects, bool(Record* object, ScanKind kind, const ScanOptions& options,
                                  const SxmScanProc& proc));
SXM_FUNCTION(SxmCountObjects_V,
             bool(Record* object, const ScanOptions& options, std::span<const CountItem> items));
inline bool SxmCountObjects(Record* object, const ScanOptions& options,
                            std::initializer_list<CountItem> items) {
    return SxmCountObjects_V(object, options, std::span(items));
}

// The object is a record, FunctionKey(...) for Kind::FunctionCode, or null for all of the kind. The
// callback's last argument is a SxmNotifyMsg. When deleting, a null callback or user data is any.
SXM_FUNCTION(SxmAddCctNotify, bool(void* object, Kind kind, NotifyCallback callback, void* userData,
                                   uint32_t events));
SXM_FUNCTION(SxmDelCctNotify, void(void* object, Kind kind, NotifyCallback callback, void* userData,
                                   uint32_t events));
// Never null, which would stand for every function.
inline void* FunctionKey(Function function) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a key, never dereferenced
    return reinterpret_cast<void*>(static_cast<intptr_t>(function) + 1);
}
