/*
 * Keeps two lists of registered callbacks, one for geometry and one for lights, and runs them to
 * gather what a frame needs. The lists, the id counter and the time of the last light collection
 * live in one Sources object fetched from Services, so the static methods share it. Geometry is
 * returned as the providers gave it, while lights first pass through the flash limiter.
 */
#include "platform/render/RenderSources.h"

#include <algorithm>
#include <utility>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/FlashLimiter.h"

namespace platform {
namespace {
template <typename P>
struct Entry {
    int id;
    P provider;
};

struct Sources {
    int lastId = 0;
    // Real time of the previous CollectLights call, in the units of Time::RealTime; the first call
    // measures from zero.
    double lastCollected = 0;
    std::vector<Entry<RenderSources::GeometryProvider>> geometry;
    std::vector<Entry<RenderSources::LightProvider>> lights;
};

Sources& State() {
    return Services::Get<Sources>();
}

int NextId() {
    // One counter serves both lists, so an id names a single provider and Remove needs no hint of
    // its kind. The first id is 1, which leaves 0 free.
    return ++State().lastId;
}

std::vector<Entry<RenderSources::GeometryProvider>>& Geometry() {
    return State().geometry;
}

std::vector<Entry<RenderSources::LightProvider>>& Lights() {
    return State().lights;
}

// A provider may remove itself or add another while it runs; walk a copy.
template <typename T, typename P>
std::vector<T> Collect(const std::vector<Entry<P>>& entries) {
    // Without the copy, a change to the list during the walk could invalidate the iterators. A
    // provider added meanwhile first contributes at the next collection.
    const std::vector<Entry<P>> snapshot = entries;
    std::vector<T> out;
    for (const auto& e : snapshot) e.provider(out);
    return out;
}
}  // namespace

int RenderSources::AddGeometryProvider(GeometryProvider provider) {
    const int id = NextId();
    Geometry().push_back({id, std::move(provider)});
    return id;
}

int RenderSources::AddLightProvider(LightProvider provider) {
    const int id = NextId();
    Lights().push_back({id, std::move(provider)});
    return id;
}

void RenderSources::Remove(int id) {
    std::erase_if(Geometry(), [id](const auto& e) { return e.id == id; });
    std::erase_if(Lights(), [id](const auto& e) { return e.id == id; });
}

std::vector<WorldShape> RenderSources::CollectGeometry() {
    return Collect<WorldShape>(Geometry());
}

std::vector<LightPoint> RenderSources::CollectLights() {
    std::vector<LightPoint> lights = Collect<LightPoint>(Lights());
    // Lights are collected once per drawn frame; the limiter counts real time between them.
    Sources& s = State();
    const double now = Time::RealTime();
    // The limiter edits the list in place and depends on the elapsed time, so an extra call within
    // a frame would shorten the interval it sees.
    FlashLimiter::Limit(lights, static_cast<float>(now - s.lastCollected));
    s.lastCollected = now;
    return lights;
}

}  // namespace platform
