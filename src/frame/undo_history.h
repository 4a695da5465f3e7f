// An editor's undo and redo: copies of what it edits (a tile's pixels, a
// level's cells), the earlier states up to `Steps` of them and the states
// undone since the last change. One user action is one step.
#pragma once
#include <cstdint>
#include <cstring>

namespace frame {

template <int Bytes, int Steps>
class UndoHistory {
public:
    // Forgets both directions (another thing is edited now).
    void clear() {
        earlier_.count = 0;
        undone_.count = 0;
    }

    // Before a change: `before` is the state undo goes back to. A change drops
    // what could have been redone. When full, the oldest state is dropped.
    void remember(const uint8_t* before) {
        earlier_.push(before);
        undone_.count = 0;
    }

    // Puts the previous state into `state` (its current state can be redone).
    // False, with `state` untouched, when there is none.
    bool undo(uint8_t* state) { return step(earlier_, undone_, state); }

    // Puts the state last undone back into `state`. False when there is none.
    bool redo(uint8_t* state) { return step(undone_, earlier_, state); }

private:
    // A stack whose bottom is overwritten once it is full.
    struct Stack {
        uint8_t states[Steps][Bytes];
        int top = 0;  // ring index of the next push
        int count = 0;

        void push(const uint8_t* state) {
            std::memcpy(states[top], state, Bytes);
            top = (top + 1) % Steps;
            if (count < Steps) ++count;
        }
        void pop(uint8_t* state) {
            top = (top + Steps - 1) % Steps;
            --count;
            std::memcpy(state, states[top], Bytes);
        }
    };

    bool step(Stack& from, Stack& to, uint8_t* state) {
        if (from.count == 0) return false;
        std::memcpy(scratch_, state, Bytes);
        from.pop(state);
        to.push(scratch_);
        return true;
    }

    Stack earlier_;
    Stack undone_;
    uint8_t scratch_[Bytes];  // the state being left, while the other is put in
};

}  // namespace frame
