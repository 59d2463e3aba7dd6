/*
 * Adds the ad component class to the component registry under the name AdManager.
 */
#include "ads/AdsClasses.h"

#include "ads/AdManager.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterAdsClasses() {
    using R = platform::ComponentRegistry;
    R::Register<AdManager>("AdManager");
}

}  // namespace Dusklore
