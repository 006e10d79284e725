#pragma once

// The library's thread rule: the thread that called nativeInit is the engine thread,
// and only it may tick, draw, change the surface or shut the game down.

// True on the engine thread. Elsewhere false, after a warning naming the call: one for
// a run of such calls, until a call comes from the engine thread again.
bool onEngineThread(const char* call);
