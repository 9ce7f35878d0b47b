#pragma once
// Every screen that opens also closes: a menu screen in sight for longer than the bound is stuck
// (the player's presses found no way out of it), and a screen the menu manager still lists as open
// while it is out of sight was hidden without its close (whatever it stands for, the HUD's place
// among them, is then wrong). Each is told once per opening.
#include <map>
#include <string>
#include <vector>

namespace CorvaneSDKSlim::Monkey {

class ScreenCheck {
public:
    struct Bounds {
        double longestOpen = 180; // seconds in sight
        double hiddenListed = 3;  // seconds listed but out of sight (a close fades out first)
    };
    ScreenCheck() : ScreenCheck(Bounds{}) {}
    explicit ScreenCheck(Bounds i_Bounds) : m_Bounds(i_Bounds) {}

    // Every frame: the screens in sight and the screens the menu manager lists as open.
    std::vector<std::string> Observe(double i_Now, const std::vector<std::string>& i_Shown,
                                     const std::vector<std::string>& i_Listed);
    // The screens went with the game that showed them.
    void Restarted() { m_Shown.clear(), m_Hidden.clear(); }

private:
    struct Since {
        double at = 0;
        bool told = false;
    };
    Bounds m_Bounds;
    std::map<std::string, Since> m_Shown, m_Hidden;
};

} // namespace CorvaneSDKSlim::Monkey
