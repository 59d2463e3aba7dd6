/*
 * Holds the layer collision matrix as 32 bit masks in a shared service and forwards raycasts to
 * the current world. The generation counter lets a world notice a changed matrix by comparing
 * numbers.
 */
#include "platform/physics/Physics2D.h"

#include <array>

#include "platform/core/Services.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {
struct Matrix {
    std::array<std::uint32_t, 32> masks;
    unsigned generation = 0;
    Matrix() { masks.fill(0xffffffffu); }
};

Matrix& State() {
    return Services::Get<Matrix>();
}
}  // namespace

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Matrix& m = State();
    // Layers wrap into 0..31, which keeps the index and shift in range: 33 becomes 1.
    const int a = layerA & 31;
    const int b = layerB & 31;
    if (ignore) {
        // Both halves are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of
        // mask 3 and bit 3 of mask 5.
        m.masks[a] &= ~(1u << b);
        m.masks[b] &= ~(1u << a);
    } else {
        m.masks[a] |= 1u << b;
        m.masks[b] |= 1u << a;
    }
    ++m.generation;
}

void Physics2D::ResetLayerCollisions() {
    State().masks.fill(0xffffffffu);
    ++State().generation;
}

bool Physics2D::LayersCollide(int layerA, int layerB) {
    return (State().masks[layerA & 31] >> (layerB & 31)) & 1u;
}

unsigned Physics2D::MatrixGeneration() {
    return State().generation;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 from, Vector2 to, LayerMask mask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return std::nullopt;
    return world->Raycast(from, to, mask);
}

}  // namespace platform
