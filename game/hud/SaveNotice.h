#pragma once
// The on-screen word about the save: while saving fails, a small panel says that progress cannot be
// saved and why (once per failure, not at every retry); when saving works again it says so for a
// few seconds and goes. A damaged save that was moved aside at start is shown the same way for a
// few seconds. The panel and its texts come from content (content/ui/Notices.json); "{0}" in a
// message stands for the reason the store gives.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CorvaneSDKSlim {

class SaveNotice : public engine::Component {
    BT_COMPONENT(SaveNotice)
public:
    std::string FailingTitle = "PROGRESS NOT SAVED";
    std::string FailingMessage = "{0}";
    std::string SavedTitle = "PROGRESS SAVED";
    std::string SavedMessage = "Saving works again.";
    std::string DamagedTitle = "SAVE DAMAGED";
    std::string DamagedMessage = "{0}";
    // How long the recovery and the damaged-save notices stay, in real seconds.
    float SavedSeconds = 3;
    float DamagedSeconds = 8;
    // The panel's colour while something is wrong, and once saving works again.
    engine::Color TroubleColor{0.32f, 0.07f, 0.06f, 0.9f};
    engine::Color SavedColor{0.07f, 0.26f, 0.12f, 0.9f};

    engine::Ref<engine::GameObject> m_Panel;
    engine::Ref<engine::Image> m_PanelImage;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Message;

    void SetRefs();
    // A layout without "Panel", "Title" or "Message" is a fault of the content.
    void OnLoaded(engine::LoadContext& context) override;

    // Shows what the store did to open a damaged save (OpenResult::notice).
    void ShowDamagedSave(std::string_view i_Notice);
    bool IsShown() const;
    std::string ShownTitle() const;
    std::string ShownMessage() const;

    // `message` with "{0}" replaced by `reason`.
    static std::string Fill(std::string_view message, std::string_view reason);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSaveFaultChanged(bool i_Failing);
    // Seconds 0: until something replaces or hides it.
    void Show(const std::string& i_Title, const std::string& i_Message, engine::Color i_Color,
              float i_Seconds);
    void Hide();

    float m_HideIn = 0;
};

} // namespace CorvaneSDKSlim
