/*
 * Tests the ball loop's configuration and returns one message per fault, headed by the path of the
 * field, so an empty list means that these tests passed. No test stops the others, so one run
 * lists every fault they find. The configuration is only read, never corrected.
 */
#include "game/balls/BallContentCheck.h"

#include "engine/content/AssetLibrary.h"
#include "game/config/GameConfig.h"
#include "game/track/eLayers.h"

namespace CorvaneSDKSlim {
namespace {

void CheckMaterial(const AssetRef& ref, const std::string& path, const engine::AssetLibrary& assets,
                   std::vector<std::string>& faults) {
    // An empty reference and an unknown name get different messages; the second lists the known
    // paths, which makes a misspelling easy to spot.
    if (ref.Empty())
        faults.push_back(path + ": no material named; every ball level needs one");
    else if (!assets.FindMaterial(ref.path))
        faults.push_back(path + ": no material \"" + ref.path + "\" (known: " + assets.MaterialPaths() + ")");
}

} // namespace

std::vector<std::string> CheckBallContent(const GamePlayVariablesEditor& vars,
                                          const engine::AssetLibrary& assets) {
    std::vector<std::string> faults;
    CheckMaterial(vars.InitialMaterial, "/GamePlay/InitialMaterial", assets, faults);
    CheckMaterial(vars.InitialTxt, "/GamePlay/InitialTxt", assets, faults);
    for (size_t i = 0; i < vars.BallLevelMaterial.size(); ++i) {
        // The index counts from 0 and level 1 uses the initial pair, so entry i dresses level i +
        // 2: a fault at BallLevelMaterial/3 concerns balls of level 5.
        const std::string at = "/GamePlay/BallLevelMaterial/" + std::to_string(i);
        CheckMaterial(vars.BallLevelMaterial[i].Ball, at + "/Ball", assets, faults);
        CheckMaterial(vars.BallLevelMaterial[i].Text, at + "/Text", assets, faults);
    }
    if (vars.EarningAmount.empty())
        faults.push_back("/GamePlay/EarningAmount: empty; balls earn the entry of their level");
    // Written as a negated "both above 0" so that a NaN, which fails every comparison, is reported
    // too.
    if (!(vars.BallMoveInPipeReleaseRange.x > 0 && vars.BallMoveInPipeReleaseRange.y > 0))
        faults.push_back(
            "/GamePlay/BallMoveInPipeReleaseRange: both ends must be above 0, or the queue stops while a "
            "loop releases");
    // Reading the file makes a given MergeTween name every field and give each curve keys; a curve
    // without keys here means the file has no MergeTween at all.
    const MergeFlightConfig& merge = vars.MergeTween;
    if (merge.FlyInScale.Empty() || merge.FlyOutScale.Empty() || merge.NewBallRotateEase.Empty())
        faults.push_back(
            "/GamePlay/MergeTween: missing; the merge flight has no defaults, every field must be "
            "given");
    // Asks for the one layer only; further layers in the mask are accepted.
    if (!vars.BallLayer.Contains(LayerOf(eLayers::Ball)))
        faults.push_back("/GamePlay/BallLayer: must hold layer 6 (Ball), or platforms turn solid over balls");
    return faults;
}

} // namespace CorvaneSDKSlim
