// The range of values new dice take and the top value: it starts at lowest..start (1..2), widens
// by one step whenever a merge makes a value above its upper end, up to the top (7); a tile may
// hold top + 1, the bomb value, only while its merge is handled.
#pragma once

#include <rules/Random.hpp>

namespace rules {

struct ValueRange {
    int lowest = 1;     // the lowest value a new die may take
    int highest = 2;    // the highest value a new die may take at present
    int start = 2;      // `highest` at the start of every game
    int top = 7;        // the top die value
    int lastDrawn = 0;  // the most recent new die's value; 0 since the last reset

    // Back to the start of a game: highest = start, nothing drawn yet.
    void reset() {
        highest = start;
        lastDrawn = 0;
    }
    // A tile of `value` raised by a merge: its new value, clamped to lowest..top + 1; a new value
    // above `highest` widens the range by one step (never past top).
    int raise(int value);
    // Widens the range by one step, clamped to lowest..top.
    void widen();
    int bombValue() const { return top + 1; }

    bool operator==(const ValueRange&) const = default;
};

// A new die's value: uniform over the range; a drawn top value is replaced by a lower one when
// the spider draw allows it (a probability of 0 counts as 80); a repeat of the previous new die
// is drawn again. An inverted range draws over the same values swapped. Records the value in
// `lastDrawn`.
int drawValue(Random& random, ValueRange& range, int spiderProbability);

}  // namespace rules
