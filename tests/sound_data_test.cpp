// The five sound samples the build synthesises into data/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/scratch_dir.h"

namespace {

std::string sample(const char* name) {
    return test_support::read_file(std::string(QUARRIMOX_DATA_DIR) + "/" + name);
}

TEST(GeneratedSounds, QuietAtTheEndsModerateInBetween) {
    for (const char* name : {"fall.raw", "dig.raw", "pop.raw", "victory.raw", "death.raw"}) {
        const std::string bytes = sample(name);
        ASSERT_GT(bytes.size(), 1000u) << name;
        // Headerless unsigned samples: they start and end at silence (128), so nothing clicks.
        EXPECT_LE(std::abs(static_cast<uint8_t>(bytes.front()) - 128), 2) << name;
        EXPECT_LE(std::abs(static_cast<uint8_t>(bytes.back()) - 128), 2) << name;
        int peak = 0;
        for (char b : bytes) peak = std::max(peak, std::abs(static_cast<uint8_t>(b) - 128));
        EXPECT_LE(peak, 64) << name << ": two effects must mix without clipping";
        EXPECT_GE(peak, 16) << name << ": audible";
    }
}

TEST(GeneratedSounds, FallOutlastsTheLongestDrop) {
    // A drop from the top row to the bottom: 14 cells of 12 ticks of 20 ms, at 11025 samples a second.
    EXPECT_GE(sample("fall.raw").size(), 14u * 12u * 11025u / 50u);
    // The dig and pick-up sounds are short, so quick repeats do not pile up.
    EXPECT_LE(sample("dig.raw").size(), 11025u / 2);
    EXPECT_LE(sample("pop.raw").size(), 11025u / 2);
}

}  // namespace
