#pragma once
// The member names by which the configuration files name enum values.
#include <string_view>
#include <utility>

#include "game/core/CameraVariablesEditor.h"
#include "game/core/CollectableAnimationData.h"
#include "game/core/ConfigSchema.h"
#include "game/core/EarnObjectData.h"
#include "game/core/GameSettings.h"
#include "game/core/MenuVariablesEditor.h"

namespace CorvaneSDKSlim::config {

#define BT_ENUM_MEMBER(E, m)                                                                                 \
    std::pair<std::string_view, E> {                                                                         \
#m, E::m                                                                                             \
    }

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<std::string_view, Ease> kMembers[] = {
        BT_ENUM_MEMBER(Ease, Unset),      BT_ENUM_MEMBER(Ease, Linear),       BT_ENUM_MEMBER(Ease, InSine),
        BT_ENUM_MEMBER(Ease, OutSine),    BT_ENUM_MEMBER(Ease, InOutSine),    BT_ENUM_MEMBER(Ease, InQuad),
        BT_ENUM_MEMBER(Ease, OutQuad),    BT_ENUM_MEMBER(Ease, InOutQuad),    BT_ENUM_MEMBER(Ease, InCubic),
        BT_ENUM_MEMBER(Ease, OutCubic),   BT_ENUM_MEMBER(Ease, InOutCubic),   BT_ENUM_MEMBER(Ease, InQuart),
        BT_ENUM_MEMBER(Ease, OutQuart),   BT_ENUM_MEMBER(Ease, InOutQuart),   BT_ENUM_MEMBER(Ease, InQuint),
        BT_ENUM_MEMBER(Ease, OutQuint),   BT_ENUM_MEMBER(Ease, InOutQuint),   BT_ENUM_MEMBER(Ease, InExpo),
        BT_ENUM_MEMBER(Ease, OutExpo),    BT_ENUM_MEMBER(Ease, InOutExpo),    BT_ENUM_MEMBER(Ease, InCirc),
        BT_ENUM_MEMBER(Ease, OutCirc),    BT_ENUM_MEMBER(Ease, InOutCirc),    BT_ENUM_MEMBER(Ease, InElastic),
        BT_ENUM_MEMBER(Ease, OutElastic), BT_ENUM_MEMBER(Ease, InOutElastic), BT_ENUM_MEMBER(Ease, InBack),
        BT_ENUM_MEMBER(Ease, OutBack),    BT_ENUM_MEMBER(Ease, InOutBack),    BT_ENUM_MEMBER(Ease, InBounce),
        BT_ENUM_MEMBER(Ease, OutBounce),  BT_ENUM_MEMBER(Ease, InOutBounce),
    };
};

template <>
struct EnumNames<eHapticTypes> {
    using E = eHapticTypes;
    static constexpr std::pair<std::string_view, E> kMembers[] = {
        BT_ENUM_MEMBER(E, Selection),   BT_ENUM_MEMBER(E, Success),     BT_ENUM_MEMBER(E, Warning),
        BT_ENUM_MEMBER(E, Failure),     BT_ENUM_MEMBER(E, LightImpact), BT_ENUM_MEMBER(E, MediumImpact),
        BT_ENUM_MEMBER(E, HeavyImpact), BT_ENUM_MEMBER(E, RigidImpact), BT_ENUM_MEMBER(E, SoftImpact),
    };
};

template <>
struct EnumNames<eCollectableType> {
    static constexpr std::pair<std::string_view, eCollectableType> kMembers[] = {
        BT_ENUM_MEMBER(eCollectableType, Coin)};
};

template <>
struct EnumNames<eCoinSenderType> {
    using E = eCoinSenderType;
    static constexpr std::pair<std::string_view, E> kMembers[] = {
        BT_ENUM_MEMBER(E, Default), BT_ENUM_MEMBER(E, LevelComplete_Claim),
        BT_ENUM_MEMBER(E, LevelComplete_NoThanks), BT_ENUM_MEMBER(E, Override)};
};

template <>
struct EnumNames<Animation::eEarnObjectSpawnMode> {
    using E = Animation::eEarnObjectSpawnMode;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, Linear),
                                                                  BT_ENUM_MEMBER(E, Burst)};
};

template <>
struct EnumNames<Collectable::eCollectableSendAnimType> {
    using E = Collectable::eCollectableSendAnimType;
    static constexpr std::pair<std::string_view, E> kMembers[] = {
        BT_ENUM_MEMBER(E, Default), BT_ENUM_MEMBER(E, Level_Complete_Claim),
        BT_ENUM_MEMBER(E, Level_Complete_No_Thanks)};
};

template <>
struct EnumNames<Collectable::eCollectableReceiveAnimType> {
    using E = Collectable::eCollectableReceiveAnimType;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, Default)};
};

template <>
struct EnumNames<Collectable::eCollectableEarnMessageAnimType> {
    using E = Collectable::eCollectableEarnMessageAnimType;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, Default)};
};

template <>
struct EnumNames<Collectable::eSendAnimMode> {
    using E = Collectable::eSendAnimMode;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, Linear),
                                                                  BT_ENUM_MEMBER(E, Burst)};
};

template <>
struct EnumNames<Collectable::eReceiveAnimMode> {
    using E = Collectable::eReceiveAnimMode;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, Burst)};
};

template <>
struct EnumNames<Collectable::eShowMode> {
    using E = Collectable::eShowMode;
    static constexpr std::pair<std::string_view, E> kMembers[] = {
        BT_ENUM_MEMBER(E, OnIncreaseAmount), BT_ENUM_MEMBER(E, OnDecreaseAmount), BT_ENUM_MEMBER(E, Both),
        BT_ENUM_MEMBER(E, None)};
};

template <>
struct EnumNames<Collectable::eAnimMode> {
    using E = Collectable::eAnimMode;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, SimpleText)};
};

template <>
struct EnumNames<eButtonScaleAnim> {
    using E = eButtonScaleAnim;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, ScaleInOut),
                                                                  BT_ENUM_MEMBER(E, Punch)};
};

template <>
struct EnumNames<eCameraZoomType> {
    using E = eCameraZoomType;
    static constexpr bool kFlags = true;
    static constexpr std::pair<std::string_view, E> kMembers[] = {
        BT_ENUM_MEMBER(E, Dolly), BT_ENUM_MEMBER(E, Ortho), BT_ENUM_MEMBER(E, Perspective)};
};

template <>
struct EnumNames<eMediationNetworks> {
    using E = eMediationNetworks;
    static constexpr std::pair<std::string_view, E> kMembers[] = {
        BT_ENUM_MEMBER(E, None), BT_ENUM_MEMBER(E, ironSource), BT_ENUM_MEMBER(E, MAX),
        BT_ENUM_MEMBER(E, QUILLARD)};
};

template <>
struct EnumNames<ePopupMode> {
    using E = ePopupMode;
    static constexpr std::pair<std::string_view, E> kMembers[] = {BT_ENUM_MEMBER(E, LevelLoad),
                                                                  BT_ENUM_MEMBER(E, LevelComplete)};
};

template <>
struct EnumNames<eShortcutKeyState> {
    using E = eShortcutKeyState;
    static constexpr std::pair<std::string_view, E> kMembers[] = {
        BT_ENUM_MEMBER(E, OnDown), BT_ENUM_MEMBER(E, OnUp), BT_ENUM_MEMBER(E, Pressing),
        BT_ENUM_MEMBER(E, NotPressing)};
};

#undef BT_ENUM_MEMBER

} // namespace CorvaneSDKSlim::config
