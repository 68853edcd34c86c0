// Sends update events and copies backing images to the screen, at most once a frame.
#pragma once

namespace platform {

class QtWindow;

// The window has invalid pixels, or drawn ones that are not on the screen yet.
void ScheduleRepaint(QtWindow& window);

// Does now what would be done with the next frame.
void RepaintPending();

}  // namespace platform
