#pragma once
// The GL entry points, loaded at run time by glad from the context SDL made. Only the renderer's
// sources include this.
#include <glad/gl.h>
