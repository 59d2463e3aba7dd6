/*
 * Holds the probes' shared journal and registers their fields and operations by name.
 */
#include "ProbeComponent.h"

#include "platform/core/ComponentRegistry.h"

namespace testkit {

std::vector<std::string>& ProbeComponent::Journal() {
    // Created on the first call and kept until the program ends, so entries outlive the probes and
    // scenes that wrote them.
    static std::vector<std::string> journal;
    return journal;
}

void ProbeComponent::Describe(platform::ClassBuilder<ProbeComponent>& d) {
    d.Field("tag", &ProbeComponent::tag);
    d.Field("other", &ProbeComponent::other);
    d.Field("partner", &ProbeComponent::partner);
    d.Field("values", &ProbeComponent::values);
    d.Operation("Ping", &ProbeComponent::Ping);
    d.Operation("Say", &ProbeComponent::Say);
    d.Operation("Count", &ProbeComponent::Count);
}

}  // namespace testkit
