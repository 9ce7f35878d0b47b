// Which world is current while worlds come and go in any order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"

namespace {

TEST(WorldTest, CurrentIsTheNewestLiveWorldWhateverOrderTheyDieIn) {
    EXPECT_EQ(engine::World::Current(), nullptr);
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    EXPECT_EQ(engine::World::Current(), second.get());
    first.reset(); // replaced while its successor already lives
    EXPECT_EQ(engine::World::Current(), second.get());
    second.reset();
    EXPECT_EQ(engine::World::Current(), nullptr);
}

} // namespace
