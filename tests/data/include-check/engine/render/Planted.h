#pragma once
// Planted: render is below ui, so this include goes the wrong way.
#include "engine/ui/Button.h"
