/*
 * Settles the board after a drop. The dropped tiles form a short list ordered by value; the front
 * one is searched for a group and either merges and stays for another look, or leaves the list. A
 * merge that makes a bomb also takes it off. Each look is recorded, with the index of its merge if
 * it made one.
 */
#include <algorithm>

#include <rules/Cascade.hpp>

namespace rules {

void checkingOrder(const int* values, int count, int* order) {
    int size = 0;
    int smallest = 999;
    for (int i = 0; i < count; ++i) {
        if (values[i] > smallest) {
            order[size++] = i;
        } else {
            // Moves the indexes already written one place right to free the front: values 3, 2
            // give the order 1, 0, and values 2, 3 give 0, 1.
            std::copy_backward(order, order + size, order + size + 1);
            order[0] = i;
            ++size;
            smallest = values[i];
        }
    }
}

void cascade(Board& board, ValueRange& range, const Tile* dropped, int count,
             CascadeResult& result) {
    // The tiles still to check; the front one is being checked.
    std::array<Tile, 2> toCheck{};
    int left = std::min(count, 2);
    const std::array<int, 2> values{board.at(dropped[0]), left == 2 ? board.at(dropped[1]) : 0};
    std::array<int, 2> order{};
    checkingOrder(values.data(), left, order.data());
    for (int i = 0; i < left; ++i) {
        toCheck[static_cast<std::size_t>(i)] = dropped[order[static_cast<std::size_t>(i)]];
    }
    const auto removeFromCheck = [&](Tile tile) {
        for (int i = 0; i < left; ++i) {
            if (toCheck[static_cast<std::size_t>(i)] == tile) {
                std::copy(toCheck.begin() + i + 1, toCheck.begin() + left, toCheck.begin() + i);
                --left;
                return;
            }
        }
    };
    // The loop ends because a failed check shortens the list and a merge takes at least two dice
    // off the board.
    while (left > 0) {
        const Tile kept = toCheck[0];
        const int value = board.at(kept);
        const Group group = value == 0 ? Group{} : matchingGroup(board, kept);
        if (group.size < kMergeSize) {
            result.checks.push_back({kept, -1});
            removeFromCheck(kept);
            continue;
        }
        result.checks.push_back({kept, static_cast<int>(result.merges.size())});
        Merge& merge = result.merges.emplace_back();
        merge.group = group;
        merge.value = value;
        merge.points = value * group.size;
        for (int i = 1; i < group.size; ++i) {
            board.set(group[i].tile, 0);
            // The other dropped tile may be in this group; it is empty now, so it must leave the
            // list.
            removeFromCheck(group[i].tile);
        }
        // raise comes before the reads of the bomb value and the highest value, so both are taken
        // from the range as it stands after the merge.
        merge.raisedValue = range.raise(value);
        merge.makesBomb = value + 1 == range.bombValue();
        merge.highestAfter = range.highest;
        board.set(kept, merge.makesBomb ? 0 : merge.raisedValue);
        if (merge.makesBomb) {
            removeFromCheck(kept);
        }
    }
}

}  // namespace rules
