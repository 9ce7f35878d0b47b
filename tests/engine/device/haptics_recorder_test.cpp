// The stand-in haptics back end keeps the latest requests, oldest first, and counts them all.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/Haptics.h"

namespace {

// Request `i` of a cycle of 40 (every kind with both flags); kLimit is no multiple of 40, so a
// window shifted by kLimit shows.
engine::HapticRequest NumberedRequest(std::size_t i) {
    return engine::HapticRequest{static_cast<engine::HapticKind>(i % 10), (i / 10) % 2 == 1,
                                 (i / 20) % 2 == 1};
}

TEST(HapticsRecorderTest, KeepsTheLatestRequestsInOrder) {
    constexpr std::size_t kLimit = engine::HapticsRecorder::kLimit;
    const std::size_t counts[] = {1, kLimit, kLimit + 1, 2 * kLimit, 2 * kLimit + 1, 5 * kLimit + 7};
    for (std::size_t n : counts) {
        SCOPED_TRACE(n);
        engine::HapticsRecorder haptics;
        for (std::size_t i = 0; i < n; ++i)
            haptics.Play(NumberedRequest(i));
        const auto kept = haptics.Requests();
        ASSERT_EQ(kept.size(), std::min(n, kLimit));
        EXPECT_EQ(haptics.Count(), n);
        std::size_t misplaced = 0;
        for (std::size_t k = 0; k < kept.size(); ++k)
            misplaced += !(kept[k] == NumberedRequest(n - kept.size() + k));
        EXPECT_EQ(misplaced, 0u);
    }
}

TEST(HapticsRecorderTest, ClearForgetsRequestsAndTheCount) {
    engine::HapticsRecorder haptics;
    for (std::size_t i = 0; i < 3000; ++i)
        haptics.Play(NumberedRequest(i));
    haptics.Clear();
    EXPECT_TRUE(haptics.Requests().empty());
    EXPECT_EQ(haptics.Count(), 0u);
    haptics.Play(NumberedRequest(4));
    ASSERT_EQ(haptics.Requests().size(), 1u);
    EXPECT_EQ(haptics.Requests().front(), NumberedRequest(4));
}

} // namespace
