/*
 * Stores particles as parallel arrays in which index i means the same particle throughout, so a
 * new array has to be handled in Add, Remove and Clear alike or the indices drift apart.
 */
#include "platform/particles/ParticleBuffer.h"

namespace platform {

void ParticleBuffer::Add(Vector2 position, Vector2 velocity, float life, float size, float degrees,
                         Color color) {
    x.push_back(position.x);
    y.push_back(position.y);
    vx.push_back(velocity.x);
    vy.push_back(velocity.y);
    age.push_back(0);
    lifetime.push_back(life);
    startLifetime.push_back(life);
    startSize.push_back(size);
    rotation.push_back(degrees);
    startColor.push_back(color);
    insideTriggers.push_back(0);
}

// Needs i below Size(). The order is not kept: removing slot 1 of 4 puts the particle from slot 3
// there, so a loop going forward has to look at slot 1 again before moving on.
void ParticleBuffer::Remove(std::size_t i) {
    const std::size_t last = x.size() - 1;
    if (i != last) {
        x[i] = x[last];
        y[i] = y[last];
        vx[i] = vx[last];
        vy[i] = vy[last];
        age[i] = age[last];
        lifetime[i] = lifetime[last];
        startLifetime[i] = startLifetime[last];
        startSize[i] = startSize[last];
        rotation[i] = rotation[last];
        startColor[i] = startColor[last];
        insideTriggers[i] = insideTriggers[last];
    }
    x.pop_back();
    y.pop_back();
    vx.pop_back();
    vy.pop_back();
    age.pop_back();
    lifetime.pop_back();
    startLifetime.pop_back();
    startSize.pop_back();
    rotation.pop_back();
    startColor.pop_back();
    insideTriggers.pop_back();
}

void ParticleBuffer::Clear() {
    // Only the float arrays fit this list of pointers; the two of other types are cleared below.
    for (auto* v : {&x, &y, &vx, &vy, &age, &lifetime, &startLifetime, &startSize, &rotation})
        v->clear();
    startColor.clear();
    insideTriggers.clear();
}

}  // namespace platform
