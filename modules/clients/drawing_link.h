// The way to the drawing module, which all the headers of its interface share.
#pragma once

#include "modules/clients/late_binding.h"

inline constinit ModuleLink drawingModule{"Drawing"};
inline bool SXMAVAILABLE() { return drawingModule.Available(); }

#ifdef QX_IN_DRAWING
#define SXM_FUNCTION QX_EXPORTED_FUNCTION
#else
#define SXM_FUNCTION(...) QX_LATE_BOUND_FUNCTION(drawingModule, __VA_ARGS__)
#endif
