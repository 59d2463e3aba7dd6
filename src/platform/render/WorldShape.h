#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

// One piece of level geometry in world units, as a geometry provider hands it to the
// renderer. Level geometry shows only where lights reach it.
struct WorldShape {
    enum class Kind {
        // A closed filled polygon through `points` (convex or not, no self-crossings).
        Polygon,
        // A filled disc around `centre` with `radius`.
        Circle,
        // An open line through `points`, `width` thick (a closed loop repeats its first point).
        Chain,
    };

    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;
    Vector2 centre;
    float radius = 0;
    float width = 0.1f;
    Color color = Color::White();
    // On a body that moves: drawn as it stands each frame, and it hides no other shape's rim.
    bool moves = false;

    bool operator==(const WorldShape&) const = default;

    static WorldShape Polygon(std::vector<Vector2> points, Color color);
    // An axis-aligned box from its centre and full size, turned by `degrees` counter-clockwise.
    static WorldShape Box(Vector2 centre, Vector2 size, float degrees, Color color);
    static WorldShape Circle(Vector2 centre, float radius, Color color);
    static WorldShape Chain(std::vector<Vector2> points, float width, Color color);
};

// A glowing point: a live particle or any other light. `size` is the diameter of its own glow
// in world units; `lightRadius` is the radius in world units of the soft disc in which it
// lights level geometry (0 lights nothing). `glow` adds its colour to the screen; otherwise it
// is painted over it. Colour alpha scales both the glow and the light. A moving point (world
// units per second) glows as a short streak along its motion, its head at `position`; a glow
// of no size is not drawn.
struct LightPoint {
    Vector2 position;
    float size = 0.1f;
    float lightRadius = 1;
    Color color = Color::White();
    bool glow = true;
    Vector2 velocity;
};

}  // namespace platform
