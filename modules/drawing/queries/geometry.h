// The grid, and where a device's symbol, pins and name lie for its orientation.
#pragma once

#include <cstdint>
#include <string>

#include "core/util/geometry.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

class PicPicture;

namespace drawing {

// Rounds up only from two thirds of a step.
[[nodiscard]] int32_t SnapToGrid(int32_t coordinate);
[[nodiscard]] LPNT SnapToGrid(LPNT point);

// Owned by the type; null if it has no picture.
PicPicture* GetTypeSymbol(const DeviceRec& device);
// The body within that picture; empty if the type does not say.
LRCT GetDeviceSymbolRect(const DeviceRec& device);
// The turned pictures are made on demand; drop them when the type's own changes.
void FreeTypeSymbolTables(DevTypeRec& type);

enum class FramePart { Body, WholeSymbol };
LRCT GetDeviceFrame(const DeviceRec& device, FramePart part);

struct PinGeometry {
    bool hasStub = false;  // Without one, both points are the type pin's own, and `pin` is null.
    LPNT endPoint = {};    // On the body.
    LPNT stubStart = {};   // Where wires attach.
    Orientation direction = Orientation::North;
    PinRec* pin = nullptr;
};
// `index` counts from 1.
PinGeometry GetDevicePinGeometry(const DeviceRec& device, int index);
int PinStubLength(const DeviceRec& device, int index);
// The point that lies `length` away towards a side.
LPNT StepTowards(LPNT from, Orientation side, int32_t length);

// Recomputes DeviceRec::body and DeviceRec::extent.
void UpdateDeviceExtent(DeviceRec& device);

// Where the name of a signal, device or pin goes.
struct TextAnchor {
    LPNT point = {};
    EUTLANCHOR alignment = EUTLANCHOR::TopLeft;
    Orientation rotation = Orientation::East;
};
TextAnchor GetObjectTextAnchor(const Record& object);

// The label of the border zone that a coordinate lies in; empty outside the sheet.
std::string PageHorizontalTick(const CircuitRec& circuit, int page, int32_t h);
std::string PageVerticalTick(const CircuitRec& circuit, int page, int32_t v);

}  // namespace drawing
