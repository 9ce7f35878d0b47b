/*
 * Declares which fields of the safe-area components are registered, and under which names. The
 * nested landscape settings list their own fields, which SafeArea takes in through
 * m_LandscapeMode.
 */
#include "game/ui/SafeAreaComponents.h"

#include "engine/reflect/FieldList.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IphoneXDiagram.h"
#include "game/ui/SafeArea.h"

namespace CorvaneSDKSlim {

void LandscapeModeData::Fields(engine::FieldList<LandscapeModeData>& f) {
    // The quoted name is separate from the member, so renaming the member alone leaves the
    // registered name as it was.
    f.Add("IsWork", &LandscapeModeData::IsWork);
    f.Add("ConformX", &LandscapeModeData::ConformX);
    f.Add("ConformY", &LandscapeModeData::ConformY);
}

void RegisterSafeAreaComponents(engine::ComponentRegistry& registry) {
    // Panel and LastSafeArea are left out because they are worked out at run time: Awake finds the
    // panel and ApplySafeArea records the rectangle.
    registry.Register<SafeArea>([](engine::FieldList<SafeArea>& f) {
        f.Add("Version", &SafeArea::Version);
        f.Add("ConformX", &SafeArea::ConformX);
        f.Add("ConformY", &SafeArea::ConformY);
        f.Add("OnlyTop", &SafeArea::OnlyTop);
        f.Add("m_SafeAreaType", &SafeArea::m_SafeAreaType);
        f.Add("m_IsBannerOffset", &SafeArea::m_IsBannerOffset);
        f.Add("m_LandscapeMode", &SafeArea::m_LandscapeMode);
        f.Add("m_RootCanvas", &SafeArea::m_RootCanvas);
    });
    registry.Register<IphoneXDiagram>([](engine::FieldList<IphoneXDiagram>& f) {
        f.Add("Canvas", &IphoneXDiagram::Canvas);
        f.Add("IphoneXAspectRatio", &IphoneXDiagram::IphoneXAspectRatio).Above(0.0f);
    });
}

} // namespace CorvaneSDKSlim
