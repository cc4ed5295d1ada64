#pragma once
// Where the main window opens: the size and position remembered in the settings, fitted to the
// screens there are now (a screen unplugged, a smaller display, a damaged settings file).
#include <vector>

namespace tarikon::window {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// `wanted` made to fit one of `screens` (their available areas): the screen it overlaps most (the
// first when it overlaps none), the size at most that screen's, the position moved so that the
// whole window is on it. With no screen known, `wanted` is returned as it is.
Rect fitOnScreens(const Rect& wanted, const std::vector<Rect>& screens);

}  // namespace tarikon::window
