#pragma once
// The picture's bulk polylines against the same paths drawn as single lines, one
// segment at a time, at the device pixel ratio of the screen the test runs on.
namespace zelkor::test {

// Checks, in the running QtTest function, that each drawing of a table of paths (inside,
// across the edges, outside, many paths at once) lies within a pixel of the other, in
// the fore colour only, and that a bulk line is as thick as a single line.
void check_bulk_polylines_against_lines();

}  // namespace zelkor::test
