/*
 * Starts one sequence that waits out a positive delay and then sets the trigger; zero or less
 * skips the wait, and with a null animator nothing is set.
 */
#include "demo/DemoTrigger.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace testkit {

using namespace platform;

void DemoTrigger::Describe(ClassBuilder<DemoTrigger>& d) {
    d.Field("animator", &DemoTrigger::animator);
    d.Field("trigger", &DemoTrigger::trigger);
    d.Field("delay", &DemoTrigger::delay);
}

void DemoTrigger::Start() {
    StartSequence(fire());
}

Sequence DemoTrigger::fire() {
    if (delay > 0) co_await WaitSeconds{delay};
    if (animator) animator->SetTrigger(trigger);
}

}  // namespace testkit
