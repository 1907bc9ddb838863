#pragma once
// Paths written straight into a buffer of 32-bit pixels, for paths of millions of
// segments, where a painter's setup per segment costs more than the pixels it sets.
//
// A line is `thickness` pixels wide with a square pen: each step of the line sets the
// thickness x thickness square centred on it, so a width-1 line is one 8-connected
// pixel run, and consecutive segments of a path share their joining pixel.
#include <cstddef>
#include <cstdint>

#include "common/picture.h"

namespace zelkor {

// Rows of 32-bit pixels; `stride` counts pixels from one row to the next.
struct PixelBuffer {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0;
};

// Pixel coordinates of a user point: ((x - left) * x_scale, (y - top) * y_scale),
// where pixel (i, j) covers [i, i + 1) x [j, j + 1).
struct PixelMapping {
  double left = 0, top = 0, x_scale = 1, y_scale = 1;
};

// Joins the n points (xs[i], ys[i]) in turn, clipped to the buffer; points that are
// not finite end the path there and start it again at the next finite point.
void draw_pixel_polyline(const PixelBuffer& buffer, const PixelMapping& map, const double* xs, const double* ys,
                         std::size_t n, std::uint32_t pixel, int thickness);

// `paths` polylines of one pixel value, as if drawn one after the other by
// draw_pixel_polyline, shared among `workers` threads (1: this thread only).
void draw_pixel_polylines(const PixelBuffer& buffer, const PixelMapping& map, std::size_t paths,
                          std::size_t points, const PathPoints& path, std::uint32_t pixel, int thickness,
                          int workers);

}  // namespace zelkor
