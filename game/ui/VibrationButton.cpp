/*
 * Ties a button to the vibration flag in StorageManager: loading finds the parts, enabling
 * installs the click handler and shows the stored value, and a click stores the opposite value and
 * shows it.
 */
#include "game/ui/VibrationButton.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

void VibrationButton::SetRefs() {
    m_VibrationButton = gameObject().GetComponentInChildren<ExtendedButton>(true);
    m_VibrationImageToggle = gameObject().GetComponentInChildren<ImageToggle>(true);
}

void VibrationButton::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_VibrationButton || !m_VibrationImageToggle)
        context.Fail("VibrationButton needs an ExtendedButton and an ImageToggle on its object or below it");
}

void VibrationButton::OnEnable() {
    if (ExtendedButton* button = m_VibrationButton.Get())
        button->Setup([this] { OnVibrationButtonClick(); });
    ShowStoredSetting();
}

void VibrationButton::OnVibrationButtonClick() {
    StorageManager& storage = StorageManager::Instance();
    // One name serves both ways: the inner call reads the flag, the outer one writes it.
    storage.IsVibrationOn(!storage.IsVibrationOn());
    // Reads the flag back from storage, so the image follows what was stored.
    ShowStoredSetting();
}

void VibrationButton::ShowStoredSetting() {
    if (ImageToggle* toggle = m_VibrationImageToggle.Get())
        toggle->Set(StorageManager::Instance().IsVibrationOn());
}

} // namespace CorvaneSDKSlim
