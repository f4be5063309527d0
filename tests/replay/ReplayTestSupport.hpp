// A played game to make replays from: every kind of action the rules take, played by a small
// player that drops each compound on the first place it fits.
#pragma once

#include <cstdint>

#include <replay/Replay.hpp>

#include <rules/Game.hpp>

namespace replaytest {

// Plays `action` and keeps it when the rules accept it.
inline bool tryAction(replay::Replay& replay, rules::GameState& state,
                      const rules::Action& action) {
    rules::Events events;
    rules::GameState after = state;
    rules::step(after, action, events);
    if (!events.accepted()) {
        return false;
    }
    replay.actions.push_back(action);
    state = after;
    return true;
}

// A whole game from `seed`: a payout, then compound by compound the first free place (its
// turns, then its drop), with the trash, the hammer and the bomb used now and then.
inline replay::Replay playedGame(std::uint64_t seed) {
    replay::Replay replay;
    rules::GameState state = rules::newGame(rules::Settings{}, seed, 100);
    tryAction(replay, state, rules::Action::spawn(rules::CompoundType::single));
    replay.start = state;
    replay.actions.clear();
    tryAction(replay, state, rules::Action::restart());
    tryAction(replay, state, rules::Action::payout(400));
    for (int drops = 0; !state.over && drops < 2000; ++drops) {
        if (drops % 17 == 5) {
            tryAction(replay, state, rules::Action::trash());
        }
        if (drops % 23 == 11) {
            for (int index = 0; index < rules::kTileCount; ++index) {
                if (tryAction(replay, state, rules::Action::hammer(rules::Tile::at(index)))) {
                    break;
                }
            }
        }
        if (state.bombs > 0) {
            tryAction(replay, state, rules::Action::bomb(drops % rules::kBoardSize));
        }
        bool dropped = false;
        for (int turns = 0; turns < 4 && !dropped; ++turns) {
            for (int index = 0; index < rules::kTileCount && !dropped; ++index) {
                dropped = tryAction(replay, state, rules::Action::drop(rules::Tile::at(index)));
            }
            if (!dropped && !tryAction(replay, state, rules::Action::turn())) {
                break;
            }
        }
        if (!dropped) {
            break;
        }
    }
    replay.result = replay::resultOf(state);
    return replay;
}

}  // namespace replaytest
