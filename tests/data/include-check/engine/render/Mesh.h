#pragma once
#include "engine/scene/Scene.h"
