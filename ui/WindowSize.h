// The main window's client size, which the start-up benchmarks' yardsticks take as well; no
// include, so that programs without Qt can read it.
#pragma once

namespace ui {

inline constexpr int kClientWidth = 803;
inline constexpr int kClientHeight = 713;

} // namespace ui
