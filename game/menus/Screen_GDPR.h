#pragma once
// The consent screen: the terms and privacy texts of the consent record, two links and an accept
// button that stores the consent for good.
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

class ExtendedButton;

class Screen_GDPR : public MenuManagerV1::MenuScreenBase {
    BT_COMPONENT(Screen_GDPR)
public:
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_TermsOfServiceLinkText;
    engine::Ref<engine::Text> m_PrivacyPolicyLinkText;
    engine::Ref<engine::Text> m_AgreeConditionText;
    engine::Ref<engine::Text> m_AcceptButtonText;
    engine::Ref<ExtendedButton> m_TermsOfServiceButton;
    engine::Ref<ExtendedButton> m_PrivacyPolicyButton;
    engine::Ref<ExtendedButton> m_AcceptButton;

    // Raised after the player accepted, once the screen has started closing.
    static inline GameEvent OnAcceptButtonPressed = WithEmptySubscriber<GameEvent>();

    // Fills the texts from the consent record after opening.
    void Open() override;
    using MenuScreenBase::Open;

    void SetRefs() override;
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;

private:
    void onAcceptButtonPressed();
    void onTermsOfServiceButtonPressed();
    void onPrivacyPolicyButtonPressed();
};

} // namespace CorvaneSDKSlim
