/*
 * Registers five test components by class name, each under the text a scene has to use for it;
 * this must run before such a scene is loaded.
 */
#include "TestClasses.h"

#include "ProbeComponent.h"
#include "demo/DemoBurst.h"
#include "demo/DemoTrigger.h"
#include "demo/DemoWall.h"
#include "demo/TimelineLogger.h"
#include "platform/core/ComponentRegistry.h"

namespace testkit {

void RegisterTestClasses() {
    using R = platform::ComponentRegistry;
    R::Register<DemoBurst>("DemoBurst");
    R::Register<DemoTrigger>("DemoTrigger");
    R::Register<DemoWall>("DemoWall");
    R::Register<ProbeComponent>("ProbeComponent");
    R::Register<TimelineLogger>("TimelineLogger");
}

}  // namespace testkit
