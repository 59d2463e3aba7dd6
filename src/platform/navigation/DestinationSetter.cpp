/*
 * Feeds a path agent the target's current position every frame; Awake looks the agent up, and
 * Update retries for as long as none has been found.
 */
#include "platform/navigation/DestinationSetter.h"

#include "platform/core/ClassBuilder.h"
#include "platform/navigation/PathAgent.h"

namespace platform {

void DestinationSetter::Describe(ClassBuilder<DestinationSetter>& d) {
    d.Field("target", &DestinationSetter::target);
}

void DestinationSetter::Awake() {
    agent = GetComponent<PathAgent>();
}

void DestinationSetter::Update() {
    if (!agent) agent = GetComponent<PathAgent>();
    if (target && agent) agent->SetDestination(target->GetTransform().Position());
}

}  // namespace platform
