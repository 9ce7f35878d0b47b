#pragma once
#include <vector>
#include "engine/render/Mesh.h"
