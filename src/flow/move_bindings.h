// The six moves (up, down, left, right, dig left, dig right) as the player
// has bound them: each with its key and its game controller button.
#pragma once

#include "files/config.h"

namespace flow {

constexpr int MOVE_COUNT = 6;

struct MoveBinding {
    int files::Settings::*key;
    int files::Settings::*pad;
};

constexpr MoveBinding MOVE_BINDINGS[MOVE_COUNT] = {
    {&files::Settings::upkey, &files::Settings::padup},
    {&files::Settings::downkey, &files::Settings::paddown},
    {&files::Settings::leftkey, &files::Settings::padleft},
    {&files::Settings::rightkey, &files::Settings::padright},
    {&files::Settings::digleftkey, &files::Settings::paddigleft},
    {&files::Settings::digrightkey, &files::Settings::paddigright},
};

}  // namespace flow
