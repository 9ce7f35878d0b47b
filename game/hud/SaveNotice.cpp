/*
 * Two sources feed one panel: the store's fault event, heard between OnEnable and OnDisable, and
 * direct calls to ShowDamagedSave. Both end in Show, which overwrites text, colour and countdown,
 * so the latest notice replaces an earlier one. Update runs the countdown and calls Hide when it
 * ends.
 */
#include "game/hud/SaveNotice.h"

#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

void SaveNotice::SetRefs() {
    engine::GameObject* panel = gameObject().FindDeepChild("Panel");
    m_Panel = panel;
    // The image is optional: OnLoaded does not ask for it, and Show then leaves out the tint.
    m_PanelImage = panel ? panel->GetComponent<engine::Image>() : nullptr;
    m_Title = panel ? panel->FindDeepChild<engine::Text>("Title") : nullptr;
    m_Message = panel ? panel->FindDeepChild<engine::Text>("Message") : nullptr;
}

void SaveNotice::OnLoaded(engine::LoadContext& context) {
    SetRefs();
    if (!m_Panel)
        context.Fail("the save notice needs a child \"Panel\", shown while there is something to say");
    if (!m_Title)
        context.Fail("the save notice needs a child \"Title\" with a Text under its \"Panel\"");
    if (!m_Message)
        context.Fail("the save notice needs a child \"Message\" with a Text under its \"Panel\"");
}

// Replaces the first "{0}" alone: "Disk: {0}" with "full" gives "Disk: full". A message without
// the mark comes back unchanged.
std::string SaveNotice::Fill(std::string_view message, std::string_view reason) {
    std::string out(message);
    if (const size_t at = out.find("{0}"); at != std::string::npos)
        out.replace(at, 3, reason);
    return out;
}

void SaveNotice::OnEnable() {
    StorageManager::OnSaveFaultChanged.Add(this, &SaveNotice::OnSaveFaultChanged);
}

void SaveNotice::OnDisable() {
    StorageManager::OnSaveFaultChanged.Remove(this, &SaveNotice::OnSaveFaultChanged);
}

void SaveNotice::Update() {
    if (m_HideIn <= 0 || !IsShown())
        return;
    // Unscaled time, so a changed game speed neither shortens nor stretches the notice.
    m_HideIn -= GetWorld().Time().UnscaledDeltaTime();
    if (m_HideIn <= 0)
        Hide();
}

void SaveNotice::OnSaveFaultChanged(bool i_Failing) {
    // The 0 seconds keep the failure on screen until the recovery notice or a damaged-save notice
    // takes its place.
    if (i_Failing)
        Show(FailingTitle, Fill(FailingMessage, StorageManager::Instance().SaveFault()), TroubleColor, 0);
    else
        Show(SavedTitle, SavedMessage, SavedColor, SavedSeconds);
}

void SaveNotice::ShowDamagedSave(std::string_view i_Notice) {
    Show(DamagedTitle, Fill(DamagedMessage, i_Notice), TroubleColor, DamagedSeconds);
}

void SaveNotice::Show(const std::string& i_Title, const std::string& i_Message, engine::Color i_Color,
                      float i_Seconds) {
    if (engine::Image* image = m_PanelImage.Get())
        image->SetColor(i_Color);
    if (engine::Text* title = m_Title.Get())
        title->SetText(i_Title);
    if (engine::Text* message = m_Message.Get())
        message->SetText(i_Message);
    // Also drops what is left of an earlier countdown; otherwise a failure arriving 2 seconds
    // before the old notice ends would vanish with it.
    m_HideIn = i_Seconds;
    if (engine::GameObject* panel = m_Panel.Get())
        panel->SetActive(true);
}

void SaveNotice::Hide() {
    m_HideIn = 0;
    if (engine::GameObject* panel = m_Panel.Get())
        panel->SetActive(false);
}

bool SaveNotice::IsShown() const {
    const engine::GameObject* panel = m_Panel.Get();
    return panel && panel->ActiveSelf();
}

std::string SaveNotice::ShownTitle() const {
    const engine::Text* title = m_Title.Get();
    // Hide leaves the words in the Text, so visibility is checked first and a hidden notice reads
    // as empty.
    return IsShown() && title ? title->GetText() : std::string();
}

std::string SaveNotice::ShownMessage() const {
    const engine::Text* message = m_Message.Get();
    return IsShown() && message ? message->GetText() : std::string();
}

} // namespace CorvaneSDKSlim
