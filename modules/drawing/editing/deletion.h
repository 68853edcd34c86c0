// Deleting the objects of a circuit. Nothing here is recorded for undo; DeleteObjects does that.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "modules/clients/records.h"

namespace drawing {

// Signals left with neither pins nor wires go too. A device that instance circuits still copy is
// refused.
void DeleteDevice(CircuitRec& circuit, DeviceRec& device, RedrawMode mode, bool waitCursor = false);
// The same for many devices, working over each of their signals once. Signals that the caller
// is about to delete as well are not brought back into shape.
using SignalTest = std::function<bool(const SignalRec&)>;
void DeleteDevices(CircuitRec& circuit, std::span<DeviceRec* const> devices, RedrawMode mode,
                   const SignalTest& goesToo = {});

// Removes the wires and texts of a signal record. Its pins stay, each on a signal of its own unless
// their stubs touch; those signals are returned.
std::vector<SignalRec*> DeleteSignal(CircuitRec& circuit, SignalRec& signal, RedrawMode mode);

// Whether DeleteSignal would leave anything of the signal.
bool HasPlacedPin(const SignalRec& signal);
// Deletes signals without placed pins that follow one another in one group's chain, as DeleteSignal
// would one after another, in a time that does not grow with the rest of the group.
void DeleteSignalRun(CircuitRec& circuit, std::span<SignalRec* const> run, RedrawMode mode);

void DeleteMiscPicture(CircuitRec& circuit, MiscPictRec& picture, RedrawMode mode);
void DeleteMiscText(CircuitRec& circuit, MiscTextRec& text, RedrawMode mode);

}  // namespace drawing
