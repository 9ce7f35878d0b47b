// Singleton<T> is a header-only template; this unit keeps the game library non-empty and checks
// that the header stands on its own.
#include "game/core/Singleton.h"
