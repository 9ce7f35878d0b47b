#pragma once
// Asks before a rewarded video: accept runs the stored accept action, the close button the cancel
// action; either closes the screen.
#include <functional>

#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

class ExtendedButton;

class Screen_RVConfirmation : public MenuManagerV1::MenuScreenBase {
    BT_COMPONENT(Screen_RVConfirmation)
public:
    using Action = std::function<void()>;

    engine::Ref<ExtendedButton> m_AcceptButton;
    engine::Ref<ExtendedButton> m_CloseButton;
    Action m_OnAccept = [] {};
    Action m_OnCancel = [] {};

    // Opens with fading, then stores the two actions.
    void Open(Action i_OnAccept, Action i_OnCancel);
    using MenuScreenBase::Open;
    void Setup(Action i_OnAccept, Action i_OnCancel);

    void SetRefs() override;
    engine::Button* BackButton() const override;
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;

private:
    void accept();
    void cancel();
};

} // namespace CorvaneSDKSlim
