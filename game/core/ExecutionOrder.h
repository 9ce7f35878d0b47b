#pragma once
// The order in which the creation steps of the game's managers run (ascending; untagged classes
// run at 0). Only the relative order binds. The game's own values extend the SDK's, so both are
// plain int constants: eExecutionOrder::GameManager and eExecutionOrder::PlatformParent both read.
namespace CorvaneSDKSlim {

struct eExecutionOrderBase {
    static constexpr int CultureInfoManager = -1000;
    static constexpr int ForceProjectSettings = -850;
    static constexpr int QAReportManager = -400;
    static constexpr int StorageManager = -300;
    static constexpr int AnalyticsManager = -200;
    static constexpr int PoolManager = -85;
    static constexpr int AdsManager = -80;
    static constexpr int InputManager = -75;
    static constexpr int GameManager = -70;
    static constexpr int LevelManager = -65;
    static constexpr int MenuManager = -60;
    static constexpr int MenuScreenRef = -55;
    static constexpr int SoundManager = -50;
    static constexpr int Animator = -10;
    static constexpr int CameraBehaviour = 100;
    static constexpr int CameraManager = 101;
};

struct eExecutionOrder : eExecutionOrderBase {
    static constexpr int PlatformParent = -1;
};

struct ExecutionOrderAttribute {
    int ExecutionOrder;
    constexpr explicit ExecutionOrderAttribute(int value) : ExecutionOrder(value) {}
};

} // namespace CorvaneSDKSlim

// Tags a component class with its execution order value (inside the class body). The engine reads
// it through Component::ExecutionOrder().
#define BT_EXECUTION_ORDER(value)                                                                            \
public:                                                                                                      \
    static constexpr ::CorvaneSDKSlim::ExecutionOrderAttribute kExecutionOrderAttribute{value};              \
    int ExecutionOrder() const override {                                                                    \
        return kExecutionOrderAttribute.ExecutionOrder;                                                      \
    }                                                                                                        \
                                                                                                             \
private:
