#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class NavigationGraph;

// Owns the stage's navigation graphs: the NavigationGraph components on its object and below
// it, in scene order. Builds them when the scene goes live (or when first asked for a path,
// whichever comes first) and rebuilds on request, within the call. With `debugOverlay` on, the
// graphs' polygons and every agent's path glow faintly over the picture.
class NavigationGraphHost : public Component {
  public:
    bool debugOverlay = false;

    NavigationGraphHost();
    ~NavigationGraphHost() override;
    static void Describe(ClassBuilder<NavigationGraphHost>& d);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<NavigationGraph*>& Graphs();
    // Rebuilds the listed graphs from the scene as it is now: only what changed since their
    // last build is rebuilt, to the same result as a full build.
    void Scan(const std::vector<NavigationGraph*>& list);
    // The first built graph whose rectangle holds `p`; none when no graph does.
    NavigationGraph* GraphAt(Vector2 p);
    // The running scene's host, if it has one.
    static NavigationGraphHost* Find(const Scene& scene);

  private:
    void EnsureScanned();

    std::vector<NavigationGraph*> graphs;
    bool scanned = false;
    int overlayId = 0;
};

}  // namespace platform
