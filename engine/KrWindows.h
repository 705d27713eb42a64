#pragma once

// The engine draws into a fixed number of windows, each a rectangle of the
// screen; per-window state is kept in arrays of this size. Operations that
// take a window index accept 0 .. count - 1, or KR_ALL_WINDOWS.
constexpr int KR_MAX_WINDOWS = 1;
constexpr int KR_ALL_WINDOWS = -1;
