/*
 * Connects the consent screen's layout to the consent settings and to storage. References are
 * found and checked when the layout loads, handlers and link visibility are set each time the
 * object is enabled, and the texts are filled on opening. Accepting stores the consent, starts the
 * closing and then raises the event, while the two links only open their addresses and leave the
 * screen as it is.
 */
#include "game/menus/Screen_GDPR.h"

#include "engine/device/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "game/config/GameConfig.h"
#include "game/menus/ScreenParts.h"
#include "game/storage/StorageManager.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

void Screen_GDPR::SetRefs() {
    MenuScreenBase::SetRefs();
    engine::GameObject& me = gameObject();
    m_TitleText = me.FindDeepChild<engine::Text>("Title");
    m_TermsOfServiceLinkText = me.FindDeepChild<engine::Text>("TermsOfService");
    m_PrivacyPolicyLinkText = me.FindDeepChild<engine::Text>("PrivacyPolicy");
    m_AgreeConditionText = me.FindDeepChild<engine::Text>("AgreeCondition");
    m_AcceptButtonText = me.FindDeepChild<engine::Text>("Accept");
    m_TermsOfServiceButton = me.FindDeepChild<ExtendedButton>("TermsOfServiceButton");
    m_PrivacyPolicyButton = me.FindDeepChild<ExtendedButton>("PrivacyPolicyButton");
    m_AcceptButton = me.FindDeepChild<ExtendedButton>("AcceptButton");
}

void Screen_GDPR::OnLoaded(engine::LoadContext& context) {
    // The base calls the virtual SetRefs, which fills the references below, so it has to run
    // before the checks.
    MenuScreenBase::OnLoaded(context);
    constexpr const char* me = "Screen_GDPR";
    RequireChild(context, m_TitleText, me, "Title", "a Text");
    RequireChild(context, m_TermsOfServiceLinkText, me, "TermsOfService", "a Text");
    RequireChild(context, m_PrivacyPolicyLinkText, me, "PrivacyPolicy", "a Text");
    RequireChild(context, m_AgreeConditionText, me, "AgreeCondition", "a Text");
    RequireChild(context, m_AcceptButtonText, me, "Accept", "a Text");
    RequireChild(context, m_TermsOfServiceButton, me, "TermsOfServiceButton", "an ExtendedButton");
    RequireChild(context, m_PrivacyPolicyButton, me, "PrivacyPolicyButton", "an ExtendedButton");
    RequireChild(context, m_AcceptButton, me, "AcceptButton", "an ExtendedButton");
}

void Screen_GDPR::OnEnable() {
    if (ExtendedButton* accept = m_AcceptButton.Get())
        accept->Setup([this] { onAcceptButtonPressed(); });
    if (ExtendedButton* terms = m_TermsOfServiceButton.Get())
        terms->Setup([this] { onTermsOfServiceButtonPressed(); });
    if (ExtendedButton* privacy = m_PrivacyPolicyButton.Get())
        privacy->Setup([this] { onPrivacyPolicyButtonPressed(); });
    // A link with no address would be a button that does nothing: it is not shown.
    const GDPRData& gdpr = GameConfig::Instance()->Menus.GDPR;
    // SetActive gets both outcomes, so a link hidden at one enabling returns at a later one if its
    // address has been set. Each link is judged on its own.
    if (ExtendedButton* terms = m_TermsOfServiceButton.Get())
        terms->gameObject().SetActive(!gdpr.TermsOfServiceURL.empty());
    if (ExtendedButton* privacy = m_PrivacyPolicyButton.Get())
        privacy->gameObject().SetActive(!gdpr.PrivacyPolicyURL.empty());
}

void Screen_GDPR::Open() {
    // The base has set the canvas group's alpha to 0 and the fade advances only from the tween
    // update, so the texts change before the screen becomes visible.
    MenuScreenBase::Open();
    const TextData& text = GameConfig::Instance()->Menus.GDPR.Text;
    // The pairs point at the settings' strings without copying them. A further text needs a row
    // here as well as its lookup in SetRefs and its check in OnLoaded.
    const std::pair<const engine::Ref<engine::Text>*, const std::string*> fills[] = {
        {&m_TitleText, &text.TitleText},
        {&m_PrivacyPolicyLinkText, &text.PrivacyPolicyLinkText},
        {&m_TermsOfServiceLinkText, &text.TermsOfServiceLinkText},
        {&m_AgreeConditionText, &text.AgreeConditionText},
        {&m_AcceptButtonText, &text.AcceptButtonText},
    };
    for (const auto& [target, value] : fills)
        if (engine::Text* t = target->Get())
            t->SetText(*value);
}

void Screen_GDPR::onAcceptButtonPressed() {
    // Stored before the event, so a subscriber that asks for the consent finds it given. When the
    // event is raised IsShown is already false, but the closing fade has yet to end.
    StorageManager::Instance().IsGDPRConsentGiven(true);
    Close();
    OnAcceptButtonPressed.Raise();
}

void Screen_GDPR::onTermsOfServiceButtonPressed() {
    // The address is read at the press, not kept from OnEnable.
    engine::UrlOpener::Open(GameConfig::Instance()->Menus.GDPR.TermsOfServiceURL);
}

void Screen_GDPR::onPrivacyPolicyButtonPressed() {
    engine::UrlOpener::Open(GameConfig::Instance()->Menus.GDPR.PrivacyPolicyURL);
}

} // namespace CorvaneSDKSlim
