// The cross-promotion window in the shipped game never stands over the consent screen: it steps
// aside when the consent screen opens and does not show while it is up.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/ads/dummy/CrossPromoVid.h"
#include "tests/game/menus/ScreensGame.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::ScreensGame;

TEST(CrossPromoConsentTest, TheConsentScreenComesFirst) {
    ScreensGame g;
    CrossPromoVid* promo = g.world->GetScene().FindObjectOfType<CrossPromoVid>(true);
    ASSERT_NE(promo, nullptr);
    promo->ShowOnFirstLaunch = true; // the test's save is a first run
    promo->Show();
    g.Seconds(0.1f);
    ASSERT_TRUE(promo->gameObject().ActiveSelf());

    ScreensGame::Menus().OpenMenuScreen("Screen_GDPR");
    g.Seconds(0.5f);
    EXPECT_FALSE(promo->gameObject().ActiveSelf()) << "it stepped aside for the consent screen";
    promo->Show();
    g.Seconds(0.1f);
    EXPECT_FALSE(promo->gameObject().ActiveSelf()) << "and does not come while it is up";

    ScreensGame::Menus().CloseMenuScreen("Screen_GDPR");
    g.Seconds(0.5f);
    promo->Show();
    EXPECT_TRUE(promo->gameObject().ActiveSelf()) << "the next level load may bring it again";
}

} // namespace
