// The time bonus running down once a level has started.
#pragma once

namespace frame {

constexpr int BONUS_FRAMES = 60;  // the bonus drops by one every 1.2 seconds

void count_down_bonus();

}  // namespace frame
