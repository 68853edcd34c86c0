// The drawing module's strings and pictures, and the time as its records keep it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class PicPicture;
class TskVornModule;

namespace drawing {

// The module object, which its entry point announces; null until then.
TskVornModule* ThisModule();
void SetThisModule(TskVornModule* module);

// Empty if there is no such string.
std::string GetResString(int id);
// Null if there is no such picture.
std::unique_ptr<PicPicture> LoadResPicture(int id);

// Seconds since 1970.
int32_t TimeStampNow();

// Writes a line to the standard error stream; also the place for a breakpoint.
void DebugBreak(std::string_view reason = "debug break");

}  // namespace drawing
