#pragma once
// The order in which the creation steps of the game's managers run (ascending; untagged classes
// run at 0). Only the relative order binds.
namespace CorvaneSDKSlim {

enum class eExecutionOrderBase : int {
    CultureInfoManager = -1000,
    ForceProjectSettings = -850,
    QAReportManager = -400,
    StorageManager = -300,
    AnalyticsManager = -200,
    PoolManager = -85,
    AdsManager = -80,
    InputManager = -75,
    GameManager = -70,
    LevelManager = -65,
    MenuManager = -60,
    MenuScreenRef = -55,
    SoundManager = -50,
    Animator = -10,
    CameraBehaviour = 100,
    CameraManager = 101,
};

enum class eExecutionOrder : int {
    PlatformParent = -1,
};

struct ExecutionOrderAttribute {
    int ExecutionOrder;
    constexpr explicit ExecutionOrderAttribute(int value) : ExecutionOrder(value) {}
    constexpr explicit ExecutionOrderAttribute(eExecutionOrderBase value) : ExecutionOrder(static_cast<int>(value)) {}
    constexpr explicit ExecutionOrderAttribute(eExecutionOrder value) : ExecutionOrder(static_cast<int>(value)) {}
};

} // namespace CorvaneSDKSlim

// Tags a component class with its execution order value (inside the class body).
#define BT_EXECUTION_ORDER(value)                                                                      \
public:                                                                                                \
    static constexpr ::CorvaneSDKSlim::ExecutionOrderAttribute kExecutionOrderAttribute{value};       \
    int ExecutionOrder() const override { return kExecutionOrderAttribute.ExecutionOrder; }            \
                                                                                                       \
private:
