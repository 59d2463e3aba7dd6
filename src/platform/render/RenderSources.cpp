#include "platform/render/RenderSources.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {
template <typename P>
struct Entry {
    int id;
    P provider;
};

int NextId() {
    static int id = 0;
    return ++id;
}

std::vector<Entry<RenderSources::GeometryProvider>>& Geometry() {
    static std::vector<Entry<RenderSources::GeometryProvider>> list;
    return list;
}

std::vector<Entry<RenderSources::LightProvider>>& Lights() {
    static std::vector<Entry<RenderSources::LightProvider>> list;
    return list;
}

// A provider may remove itself or add another while it runs; walk a copy.
template <typename T, typename P>
std::vector<T> Collect(const std::vector<Entry<P>>& entries) {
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
    return Collect<LightPoint>(Lights());
}

}  // namespace platform
