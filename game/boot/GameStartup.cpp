/*
 * Fills the world's scene with the managers, cameras, UI and sounds of the game, turning the
 * templates it is given into objects and skipping, or replacing with a bare object, what the
 * content lacks. BuildStartupScene does this inside one batch, and the helpers above it rely on
 * that: they add a component first and set its fields afterwards. A step that looks an object up
 * by name comes after the step that creates it. The settings and the current asset library are
 * read from global access points, so their state at the time of the call decides the store scheme,
 * the ad network and the QA layout.
 */
#include "game/boot/GameStartup.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerHelpManager.h"
#include "game/ads/mediation/LumaroMediation.h"
#include "game/ads/mediation/MAXMediation.h"
#include "game/ads/mediation/MAXParts.h"
#include "game/ads/sandbox/SandboxAds.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/GameSounds.h"
#include "game/audio/HapticManager.h"
#include "game/audio/SoundManager.h"
#include "game/boot/Managers.h"
#include "game/camera/CameraRig.h"
#include "game/config/GameSettings.h"
#include "game/core/CultureInfoManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalEvents.h"
#include "game/core/LevelManager.h"
#include "game/core/SplashScreenManager.h"
#include "game/debug/FPSManager.h"
#include "game/debug/ShortcutsManager.h"
#include "game/economy/IncomeRate.h"
#include "game/economy/UpgradeManager.h"
#include "game/feedback/FeedbackStartup.h"
#include "game/feedback/ImpactSparks.h"
#include "game/hud/HudStartup.h"
#include "game/input/InputManager.h"
#include "game/input/InteractionManager.h"
#include "game/menus/MenuManager.h"
#include "game/qa/QAReport.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

// Dereferences the result of AddComponent unchecked and returns a reference, so a caller can go
// straight on to the component's gameObject() and use it as the parent of the next object.
template <class T>
T& Make(engine::Scene& scene, const char* name, engine::GameObject* parent = nullptr) {
    return *scene.CreateGameObject(name, parent).AddComponent<T>();
}

engine::AudioSource& Source(engine::Scene& scene, const char* name, engine::GameObject& parent) {
    return Make<engine::AudioSource>(scene, name, &parent);
}

// Music, game effects and interface sounds each get a source of their own below the manager, and
// only the music loops. A null click is passed on as it is, and without sound clips no GameSounds
// component is added at all.
void MakeSoundManager(engine::Scene& scene, const StartupContent& content) {
    auto& object = scene.CreateGameObject("SoundManager");
    SoundManager& sound = *object.AddComponent<SoundManager>();
    engine::AudioSource& music = Source(scene, "MusicSource", object);
    music.Loop(true);
    sound.MusicSource = &music;
    sound.SFXGameAudioSource = &Source(scene, "SFXGameAudioSource", object);
    sound.SFXUIAudioSource = &Source(scene, "SFXUIAudioSource", object);
    sound.UIClickSFX = content.uiClick;
    if (content.sounds)
        object.AddComponent<GameSounds>()->Clips = *content.sounds;
}

// The ad network under the ads manager: the MAX adapter with the sandbox network as its service when
// the settings name MAX, the offline adapter otherwise.
void MakeAdNetwork(engine::Scene& scene, engine::GameObject& ads) {
    const GameSettings* settings = GameSettings::Instance();
    // Missing settings count as MAX being off, so the ads manager still gets an adapter. One call
    // creates exactly one of the two adapters.
    if (!settings || !settings->AdsMediation.IsMAXEnabled()) {
        Make<LumaroMediation>(scene, "LumaroMediation", &ads);
        return;
    }
    auto& object = scene.CreateGameObject("MAXMediation", &ads);
    MAXMediation& network = *object.AddComponent<MAXMediation>();
    network.m_DelayInit = 1;
    Make<MAXBanner>(scene, "MAXBanner", &object);
    Make<MAXInterstitial>(scene, "MAXInterstitial", &object);
    Make<MAXRewardVideo>(scene, "MAXRewardVideo", &object);
    // The sandbox sits on the ads manager's own object, whereas the adapter is a child of that
    // object and its three parts are children of the adapter.
    ads.AddComponent<SandboxAds>();
}

// While a banner shows, the upgrade buttons stand above it.
void KeepClearOfTheBanner(engine::Scene& scene) {
    Make<BannerHelpManager>(scene, "BannerHelpManager");
    // Both lookups may come back empty, for instance when no upgrade buttons were instantiated;
    // the help manager then exists without a lift.
    if (engine::GameObject* buttons = scene.Find("UpgradeButtons"))
        if (engine::GameObject* bar = buttons->FindDeepChild("Bar"))
            bar->AddComponent<BannerLift>();
}

// The QA recorder with its save button, from its template when the content has one.
void MakeQAReport(engine::Scene& scene) {
    const engine::AssetLibrary* library = engine::AssetLibrary::Current();
    // With no current library the layout is null as well, so both a missing library and a missing
    // template end in the bare recorder.
    if (const engine::Template* layout = library ? library->FindTemplate("templates/qa_report") : nullptr)
        layout->Instantiate(scene);
    else
        Make<QAReport::QAReport>(scene, "QA Report");
}

} // namespace

void BuildStartupScene(engine::World& world, const StartupContent& content) {
    engine::Scene& scene = world.GetScene();
    // Holds back waking until EndBatch, so fields set after AddComponent are in place when the
    // creation hooks run. A return added between the two calls would leave the batch open.
    scene.BeginBatch();
    // Store pages open through the configured scheme; every other address must be https.
    if (const GameSettings* settings = GameSettings::Instance())
        engine::UrlOpener::StoreScheme(settings->General.StoreScheme);
    Make<CultureInfoManager>(scene, "CultureInfoManager");
    MakeQAReport(scene);

    auto& registryObject = scene.CreateGameObject("Managers");
    Managers& registry = *registryObject.AddComponent<Managers>();
    Make<SplashScreenManager>(scene, "SplashScreenManager", &registryObject);
    Make<StorageManager>(scene, "StorageManager", &registryObject);
    Make<AnalyticsManager>(scene, "AnalyticsManager", &registryObject);
    // The manager is created first because the network needs its object as parent.
    MakeAdNetwork(scene, Make<AdsManager>(scene, "AdsManager", &registryObject).gameObject());
    Make<RemoteSettingsManager>(scene, "RemoteSettingsManager", &registryObject);
    Make<GameManager>(scene, "GameManager", &registryObject);
    Make<HapticManager>(scene, "HapticManager", &registryObject);
    Make<InteractionManager>(scene, "InteractionManager", &registryObject);
    registry.Reset();

    BuildFeedbackManagers(scene, content.pools);
    Make<InputManager>(scene, "InputManager");
    // The template already carries the level manager's object, so a bare one is made only in its
    // absence; making both would give the scene two.
    if (content.levels)
        content.levels->Instantiate(scene);
    else
        Make<LevelManager>(scene, "LevelManager");
    Make<MenuManager>(scene, "MenuManager");
    MakeSoundManager(scene, content);
    Make<ImpactSparks>(scene, "ImpactSparks");
    Make<ShortcutsManager>(scene, "ShortcutsManager");
    Make<FPSManager>(scene, "FPSManager");
    Make<GlobalEvents>(scene, "GlobalEvents");
    Make<IncomeRate>(scene, "IncomeRate");
    Make<UpgradeManager>(scene, "UpgradeManager");
    if (content.upgradeButtons)
        content.upgradeButtons->Instantiate(scene);
    // Has to stay below the instantiation of the upgrade buttons, which it finds by name; any
    // earlier and the bar would get no lift.
    KeepClearOfTheBanner(scene);
    BuildCameraRig(world);
    BuildHud(scene, content.hud);
    if (content.screens)
        content.screens->Instantiate(scene);
    if (content.notices)
        content.notices->Instantiate(scene);
    if (content.rateUs)
        content.rateUs->Instantiate(scene);
    if (content.crossPromo)
        content.crossPromo->Instantiate(scene);
    if (content.dummyAds)
        content.dummyAds->Instantiate(scene);
    // Everything created above wakes here, so code that runs after this function meets a scene
    // whose creation hooks have already run.
    scene.EndBatch();
}

} // namespace CorvaneSDKSlim
