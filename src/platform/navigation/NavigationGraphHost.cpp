/*
 * Keeps the navigation graphs found under one object, answers which of them covers a point, and
 * can draw them as dots of light. The methods that hand out or rebuild graphs go through
 * EnsureScanned first, so a caller that runs before Start still finds them built. The overlay
 * stands apart from this: a provider registered with RenderSources reads the same list without
 * starting a scan, and overlayId ties it to the time the component is enabled.
 */
#include "platform/navigation/NavigationGraphHost.h"

#include <algorithm>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/navigation/PathAgent.h"
#include "platform/render/RenderSources.h"

namespace platform {

NavigationGraphHost::NavigationGraphHost() = default;
NavigationGraphHost::~NavigationGraphHost() {
    RenderSources::Remove(overlayId);
}

void NavigationGraphHost::Describe(ClassBuilder<NavigationGraphHost>& d) {
    d.Field("debugOverlay", &NavigationGraphHost::debugOverlay);
}

void NavigationGraphHost::Start() {
    EnsureScanned();
}

void NavigationGraphHost::EnsureScanned() {
    if (scanned) return;
    // Set before the builds, so that a call coming back here from BuildFull returns at once
    // instead of building again. It is not reset, so a graph added under the object later does not
    // join the list.
    scanned = true;
    graphs = Object().GetComponentsInChildren<NavigationGraph>(true);
    if (graphs.empty())
        Log::Write("NavigationGraphHost \"" + Object().Path() +
                   "\": no graph; agents on this stage stand still");
    for (NavigationGraph* g : graphs) g->BuildFull();
}

const std::vector<NavigationGraph*>& NavigationGraphHost::Graphs() {
    EnsureScanned();
    return graphs;
}

void NavigationGraphHost::Scan(const std::vector<NavigationGraph*>& list) {
    EnsureScanned();
    for (NavigationGraph* g : list) {
        // A null entry is skipped, and a graph outside the host's own list is rescanned all the
        // same.
        if (g) g->Rescan();
    }
}

NavigationGraph* NavigationGraphHost::GraphAt(Vector2 p) {
    EnsureScanned();
    for (NavigationGraph* g : graphs) {
        if (g->IsBuilt() && g->Contains(p)) return g;
    }
    return nullptr;
}

NavigationGraphHost* NavigationGraphHost::Find(const Scene& scene) {
    return scene.FindComponent<NavigationGraphHost>();
}

// Faint points along the polygons' edges and brighter ones along each agent's path; they
// glow but light nothing, so the dark stays dark.
void NavigationGraphHost::OnEnable() {
    // An overlayId of 0 means nothing is registered. The switch is read only here, so turning it
    // on while enabled shows nothing until the next OnEnable.
    if (!debugOverlay || overlayId) return;
    // The provider holds `this`, so its registration must not outlive the host; both OnDisable and
    // the destructor remove it.
    overlayId = RenderSources::AddLightProvider([this](std::vector<LightPoint>& out) {
        auto dot = [&](Vector2 p, Color c) {
            LightPoint l;
            l.position = p;
            l.size = 0.05f;
            l.lightRadius = 0;
            l.color = c;
            out.push_back(l);
        };
        auto line = [&](Vector2 a, Vector2 b, Color c) {
            const float length = Vector2::Distance(a, b);
            // Dots lie roughly 0.1 apart: a length of 0.35 gives 3 steps and so 4 dots. At least
            // one step keeps the division below from being by zero.
            const int steps = std::max(1, static_cast<int>(length / 0.1f));
            for (int i = 0; i <= steps; ++i)
                dot(Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)), c);
        };
        for (NavigationGraph* g : graphs) {
            // The modulo closes the outline: with four corners, the last one is joined to corner
            // 0.
            for (const auto& poly : g->Polygons())
                for (std::size_t i = 0; i < poly.size(); ++i)
                    line(poly[i], poly[(i + 1) % poly.size()], {0.2f, 0.6f, 0.3f, 0.5f});
        }
        for (PathAgent* a : GetScene().FindComponents<PathAgent>()) {
            const std::vector<Vector2>& corners = a->Corners();
            for (std::size_t i = 1; i < corners.size(); ++i)
                line(corners[i - 1], corners[i], {1, 0.8f, 0.2f, 0.9f});
        }
    });
}

void NavigationGraphHost::OnDisable() {
    RenderSources::Remove(overlayId);
    overlayId = 0;
}

}  // namespace platform
