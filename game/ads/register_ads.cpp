#include "ads/register_ads.h"

#include "bf/core/class_registry.h"

namespace bf::game {

void RegisterAdsComponents() {}

}  // namespace bf::game
