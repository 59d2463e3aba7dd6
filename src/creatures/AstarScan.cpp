/*
 * Runs a periodic rescan of the host's first graph. Update measures the time since the last scan
 * and, once it exceeds Rescan, starts scanGraphs as a sequence and restarts the clock; without a
 * graph host it does nothing.
 */
#include "creatures/AstarScan.h"

#include <string>
#include <vector>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavigationGraphHost.h"

namespace Dusklore {

namespace {

float Now() {
    return static_cast<float>(platform::Time::GameTime());
}

}  // namespace

void AstarScan::Describe(platform::ClassBuilder<AstarScan>& d) {
    d.Field("Rescan", &AstarScan::Rescan);
}

void AstarScan::Start() {
    lastScan = Now();
    graphHost = GetComponent<platform::NavigationGraphHost>();
}

void AstarScan::Update() {
    if (!graphHost || !(Now() - lastScan > Rescan)) return;
    platform::Log::Write("num graphs: " + std::to_string(graphHost->Graphs().size()));
    StartSequence(scanGraphs());
    // Set to the current time rather than advanced by Rescan, so a long frame leads to one scan
    // and not to several catching up.
    lastScan = Now();
    platform::Log::Write("scan complete  ");
}

platform::Sequence AstarScan::scanGraphs() {
    // A host without graphs has nothing to rebuild; the stage plays on.
    const auto& graphs = graphHost->Graphs();
    if (!graphs.empty()) graphHost->Scan({graphs.front()});
    co_await platform::WaitSeconds{0};
}

}  // namespace Dusklore
