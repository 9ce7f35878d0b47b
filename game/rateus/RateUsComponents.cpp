#include "game/rateus/RateUsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/rateus/RateUsPopUp.h"

namespace CorvaneSDKSlim {

void RegisterRateUsComponents(engine::ComponentRegistry& registry) {
    // "Panel", the three buttons and the stars under "Stars" are found when the file is read.
    registry.Register<RateUsPopUp>([](engine::FieldList<RateUsPopUp>& f) {
        f.Add("StarsOnByDefault", &RateUsPopUp::StarsOnByDefault);
        f.Add("SelectedSchema", &RateUsPopUp::SelectedSchema);
    });
}

} // namespace CorvaneSDKSlim
