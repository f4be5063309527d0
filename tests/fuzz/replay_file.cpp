// A replay file of any bytes, as `quonterra replay` and a score service read it: what is refused
// says why in one line; what is accepted writes back as the same replay, and plays on the rules
// to an agreement, a refused action or a differing figure, each said in one line.
#include <cstddef>
#include <cstdint>

#include <replay/ReplayFile.hpp>
#include <replay/Verify.hpp>

#include "FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const replay::ReplayRead read = replay::readReplay(fuzz::text(data, size));
    if (!read.replay) {
        fuzz::check(!read.problem.empty() && fuzz::isOneLine(read.problem),
                    "a refusal says why in one line");
        return 0;
    }
    const replay::ReplayRead again = replay::readReplay(replay::writeReplay(*read.replay));
    fuzz::check(again.replay && *again.replay == *read.replay,
                "an accepted replay writes back as itself");
    const replay::Verdict verdict = replay::verify(*read.replay);
    fuzz::check(verdict.agrees() == (replay::resultOf(verdict.reached) == read.replay->result),
                "a replay agrees exactly when its result is the one it reaches");
    fuzz::check(verdict.outcome != replay::Verdict::Outcome::refused ||
                    verdict.index < read.replay->actions.size(),
                "a refused action is one of the replay's");
    fuzz::check(fuzz::isOneLine(verdict.message(*read.replay)), "a verdict is one line");
    return 0;
}
