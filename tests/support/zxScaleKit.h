// What the tests of a road's cost at scale share: the road timed at a size and at ten times that size,
// the best of three runs each, against a shared machine's noise.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

// The seconds run() took.
template <class Run> double zxSecondsOf(Run&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Expects seconds(10 * small), the road's time at ten times the size, to stay below thirty times
// seconds(small): a road whose cost per item is flat takes about ten times as long, one that searches
// the items already taken for each new one a hundred. The sizes take turns, so that a machine whose
// speed changes slows both alike. what names the items in the message.
template <class Seconds>
void zxExpectTenTimesTakeAboutTenTimesAsLong(Seconds&& seconds, std::size_t small, const std::string& what) {
    double smallSeconds = 1e9, largeSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        smallSeconds = std::min(smallSeconds, seconds(small));
        largeSeconds = std::min(largeSeconds, seconds(10 * small));
    }
    EXPECT_LT(largeSeconds / smallSeconds, 30.0) << smallSeconds << " s for " << small << " " << what << ", "
                                                 << largeSeconds << " s for ten times as many";
}
