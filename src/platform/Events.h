#pragma once

// The program runs on one thread; long exchanges keep the window alive through these two calls.
namespace platform {

// Processes all pending events, user input included (Stop buttons work here).
void DoEvents();

// A fixed pause that takes no user input but keeps the window painted: it sleeps in slices of 15 ms
// and processes everything except user input between them. The total length is kept.
void Sleep(int ms);

} // namespace platform
