#pragma once

namespace CorvaneSDKSlim {

enum class eGameState : int {
    Idle = 0,        // loaded, not yet started; also the state after every reset
    Playing = 1,     // level running
    Paused = 2,      // paused from Playing
    GamePreOver = 3, // level failed, the offer to continue is open
    GameOver = 4,    // level failed for good
    Finished = 5,    // level completed
    IsReloading = 6, // declared; nothing enters it
};

} // namespace CorvaneSDKSlim
