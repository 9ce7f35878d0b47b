#include "engine/device/Screen.h"

namespace engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
} // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

void Screen::Size(int width, int height) {
    if (width < 1 || height < 1)
        return;
    g_width = width;
    g_height = height;
}

} // namespace engine
