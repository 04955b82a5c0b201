// Short scheduler turns for the threads that make a frame. When every core is busy, a thread
// that wakes for its part of a frame waits for the running thread's turn to end; the kernel's
// default turn (about 3 ms) is a fifth of a 60 Hz frame, and a frame waits on several threads.
// Asking for shorter turns takes no more processor time, it only cuts that wait. Threads
// inherit the request, so it is made before the frame's threads (the rasteriser's) start.
#pragma once

#include <string>

namespace eng {

struct TimeSliceResult {
  bool taken = false;  // the kernel now gives this thread turns of the asked length
  std::string detail;  // why not, when not
};

// For the calling thread and the threads it starts afterwards. Other scheduling settings
// (the policy, the nice value) are left as they are. `micros` 0 goes back to the default.
TimeSliceResult requestTimeSlice(int micros);

// The calling thread's turn in microseconds as the kernel keeps it, 0 when it cannot tell.
int currentTimeSliceMicros();

}  // namespace eng
