#pragma once
// Window layouts are given in twips; the screen has 15 twips a pixel (96 dpi).
#include <cmath>

namespace zelkor {

inline constexpr double twips_per_pixel = 15.0;

inline int twips_to_px(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel)); }

}  // namespace zelkor
