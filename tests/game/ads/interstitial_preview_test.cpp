// The countdown before an interstitial: its steps in real time, when the ad is asked for, the
// switch that skips it, and a second Show replacing the first.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ads/dummy/AdsInterstitialPreview.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using CorvaneSDKSlim::AdsInterstitialPreview;

struct PreviewWorld {
    bt_test::CoreTestWorld env;
    AdsInterstitialPreview* preview = nullptr;
    engine::GameObject* root = nullptr;
    engine::Text* count = nullptr;
    std::vector<std::string> log;

    PreviewWorld() {
        engine::Scene& scene = env.Scene();
        auto& object = scene.CreateGameObject("InterstitialPreview");
        root = &scene.CreateGameObject("Root", &object);
        count = scene.CreateGameObject("Count", root).AddComponent<engine::Text>();
        root->SetActive(false);
        preview = object.AddComponent<AdsInterstitialPreview>();
    }
    // Logs the count shown each frame it changes, and the actions as they run.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            env.world->Frame();
            const std::string shown = root->ActiveSelf() ? count->GetText() : "closed";
            if (log.empty() || log.back() != shown)
                log.push_back(shown);
        }
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST(InterstitialPreviewTest, CountsThreeToZeroAndAsksForTheAdAfterOne) {
    PreviewWorld w;
    w.env.world->Time().TimeScale(3); // real time: the speed-up does not shorten it
    w.preview->Show(w.Note("ad"), w.Note("close"));
    w.log.push_back(w.count->GetText());
    w.Frames(89); // 1.483 s
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1"}));
    w.Frames(1); // 1.5 s
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1", "ad", "0"}));
    w.Frames(30); // 2.0 s
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1", "ad", "0", "close", "closed"}));
    w.Frames(60);
    EXPECT_EQ(w.log.size(), 7u) << "nothing more";
}

TEST(InterstitialPreviewTest, SwitchedOffItShowsTheAdAtOnce) {
    PreviewWorld w;
    w.preview->IsEnabled = false;
    w.preview->Show(w.Note("ad"), w.Note("close"));
    EXPECT_EQ(w.log, (std::vector<std::string>{"ad", "close"}));
    EXPECT_FALSE(w.root->ActiveSelf());
}

TEST(InterstitialPreviewTest, ASecondShowRestartsAndDropsTheFirstAdUnlessItRan) {
    PreviewWorld w;
    w.preview->Show(w.Note("first ad"), nullptr);
    w.Frames(60); // at "1"
    w.preview->Show(w.Note("second ad"), nullptr);
    w.Frames(120);
    EXPECT_EQ(w.log, (std::vector<std::string>{"3", "2", "1", "3", "2", "1", "second ad", "0", "closed"}));

    // Once the first ad ran, a new show does not run it again.
    w.log.clear();
    w.preview->Show(w.Note("third ad"), nullptr);
    w.Frames(95); // past the ad, at "0"
    w.preview->Show(nullptr, nullptr);
    w.Frames(150);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "third ad"), 1);
}

} // namespace
