#pragma once
#include "engine/render/Mesh.h"
#include <vector>
