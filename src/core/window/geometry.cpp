/*
 * Fits a remembered window rectangle onto one screen. overlap measures the area shared with each
 * screen, and fitOnScreens takes the screen with the largest area, then clamps the size and the
 * position into it.
 */
#include "window/geometry.h"

#include <algorithm>
#include <cstdint>

namespace tarikon::window {
namespace {

// Computed in 64 bits so that x + width and w * h cannot overflow int; no overlap, or edges that
// only touch, give 0.
std::int64_t overlap(const Rect& a, const Rect& b) {
  const std::int64_t w = std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) -
                         std::max<std::int64_t>(a.x, b.x);
  const std::int64_t h = std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
                         std::max<std::int64_t>(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

Rect fitOnScreens(const Rect& wanted, const std::vector<Rect>& screens) {
  if (screens.empty()) return wanted;
  // Starting at the first screen with most = 0 sends a window that overlaps nothing to the first
  // screen, and ties keep the earlier screen.
  const Rect* best = &screens.front();
  std::int64_t most = 0;
  for (const Rect& s : screens)
    if (const std::int64_t o = overlap(wanted, s); o > most) {
      most = o;
      best = &s;
    }
  const Rect& s = *best;
  Rect r;
  r.width = std::clamp(wanted.width, 1, std::max(1, s.width));
  r.height = std::clamp(wanted.height, 1, std::max(1, s.height));
  // Example: x = 1800 with width 500 on a screen at 0 with width 1920 gives x = 1420, so the right
  // edge meets the screen's.
  r.x = std::clamp(wanted.x, s.x, s.x + s.width - r.width);
  r.y = std::clamp(wanted.y, s.y, s.y + s.height - r.height);
  return r;
}

}  // namespace tarikon::window
