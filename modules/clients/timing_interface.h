// What the timing module offers the drawing module and the simulator.
#pragma once

#include <cstdint>

#include "modules/clients/late_binding.h"

struct CircuitRec;

inline constinit ModuleLink timingModule{"Timing"};
inline bool WVXAVAILABLE() { return timingModule.Available(); }

#ifdef QX_IN_TIMING
#define WVX_FUNCTION QX_EXPORTED_FUNCTION
#else
#define WVX_FUNCTION(...) QX_LATE_BOUND_FUNCTION(timingModule, __VA_ARGS__)
#endif

enum class WvxZoomCode { NormalSize = 0, Enlarge = 1, Reduce = 2 };

// The time before which the simulator may discard the event history of the circuit's design.
WVX_FUNCTION(WvxGetRetainTime, int32_t(CircuitRec* circuit));

// Changes the time resolution of the current design's timing window, or says whether it would.
WVX_FUNCTION(WvxZoom, void(WvxZoomCode code));
WVX_FUNCTION(WvxCanZoom, bool(WvxZoomCode code));

// True when a timing window is shown for the circuit's design.
WVX_FUNCTION(WvxForceWindowOpen, bool(CircuitRec& circuit));

// For a new circuit, sets its timing flags to their defaults; otherwise only chooses the short
// form of names.
WVX_FUNCTION(WvxSetWvxFlags, void(CircuitRec& circuit, bool isNew));

// Whether a timing window opens with a design.
WVX_FUNCTION(WvxWindowWanted, bool());
