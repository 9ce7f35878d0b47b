#include "game/balls/Ball.h"
