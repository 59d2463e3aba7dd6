#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// Triangles cut to the inside of their target, for graphics drivers that take a batch of
// triangles on a fast way only while every corner lies on the target: one corner off it sends
// the whole batch through clipping, which in a software OpenGL costs more the larger the batch.
// The cut keeps a hair inside the target's rim, so every pixel whose centre a triangle covered
// it still covers; colours and texture places are carried along the cut edges.
class TargetCut {
  public:
    // How far inside the target's rim the cut runs, in pixels: far less than the half pixel to
    // the nearest pixel centre, and far more than a driver's rounding at the rim.
    static constexpr float kInset = 1.0f / 64;

    // Whether a corner (SDL's pixels) lies inside the cut of a target `width` by `height`.
    static bool Inside(const SDL_Vertex& v, float width, float height);
    // Cuts a list of triangles, three corners each, so that every corner lies inside; those
    // wholly outside go. Triangles already inside stay as they are, in their order.
    static void Cut(std::vector<SDL_Vertex>& triangles, float width, float height);
};

}  // namespace platform
