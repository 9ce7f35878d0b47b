#pragma once
// What the player has built on the current track, kept in the preferences store so a restart
// restores it: how many platforms are active, and how many balls there are with the level of each.
// Cleared when the track is completed, so the next track starts empty.
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class Ball;

class PlayerProgress : public Singleton<PlayerProgress> {
    BT_COMPONENT(PlayerProgress)
public:
    static constexpr const char* k_PlatformCountData = "PlatformCountData";
    static constexpr const char* k_BallCountData = "BallCountData";
    static constexpr const char* k_BallLevel = "BallLevel"; // + index in plain decimal
    static constexpr const char* k_UpgradeReset = "UpgradeReset";
    // More saved balls than any pipe holds is a damaged save; reading stops there.
    static constexpr int k_MaxSavedBalls = 1000;

    static std::string BallLevelKey(int i_Index);

    int PlatformCountData() const;
    void SavePlatformData(int activePlatformCount);
    void ClearPlatformSavedData();

    int BallCountData() const;
    // "BallCountData" = the number of balls, then "BallLevel" + i = each ball's level.
    void SaveBallData(const std::vector<engine::Ref<Ball>>& i_ballList);
    // The same from the levels, in order.
    void SaveBallLevels(const std::vector<int>& i_Levels);
    // The saved levels in order; a missing level reads 1. Levels below 1 or above the highest level
    // the configuration has a look for are damaged data: logged and brought into range.
    std::vector<int> LoadBallData() const;
    void ClearBallData();
    // On level completion: no platforms, no balls, and the upgrades start over.
    void ClearAllSavedData();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace CorvaneSDKSlim
