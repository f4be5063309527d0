// Pointer and key input as components read it during a frame.

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <engine/input/Input.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::Input;
using engine::Key;
using testing::ElementsAre;

// The pointer state one update() saw.
struct Seen {
    // Down and up tell what happened since the last frame, held how things stand after it, so all
    // three can be true at once.
    bool down, held, up;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print readable states when a
// comparison fails.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{down " << seen.down << ", held " << seen.held << ", up " << seen.up << "}";
}

// Reads the input from inside update(), as game code does, and adds one entry per frame.
class PointerReader : public engine::ComponentOf<PointerReader> {
  public:
    std::vector<Seen> seen;
    void update() override {
        const Input& input = engine::Engine::current().input();
        seen.push_back({input.pointerDown(), input.pointerHeld(), input.pointerUp()});
    }
};

class AnInput : public test::EngineFixture {
  protected:
    // Binds to the engine of the base class, which is complete before these members are
    // initialised.
    Input& input = engine.input();
    PointerReader& reader = scene().createObject("reader").addComponent<PointerReader>();
};

// Held is already false in the only frame that sees this quick tap, so code that looks at held
// alone would miss it.
TEST_F(AnInput, ReportsAPressAndAReleaseInOneFrameBoth) {
    input.pushPointerButton(true, {10, 20});
    input.pushPointerButton(false, {12, 22});
    runFrames(2);
    EXPECT_THAT(reader.seen, ElementsAre(Seen{true, false, true}, Seen{false, false, false}));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(12, 22));
}

TEST_F(AnInput, HoldsThePointerFromItsPressToItsRelease) {
    input.pushPointerButton(true, {10, 20});
    runFrames(3);
    input.pushPointerMove({30, 40});
    input.pushPointerButton(false, {30, 40});
    runFrames(2);
    // The press frame and the two after it count as held. The release frame reports up with held
    // already false, and the last frame is quiet.
    EXPECT_THAT(reader.seen, ElementsAre(Seen{true, true, false}, Seen{false, true, false},
                                         Seen{false, true, false}, Seen{false, false, true},
                                         Seen{false, false, false}));
}

TEST_F(AnInput, ReportsAReleaseAndANewPressInOneFrameAsStillHeld) {
    input.pushPointerButton(true, {0, 0});
    runFrames(1);
    input.pushPointerButton(false, {0, 0});
    input.pushPointerButton(true, {5, 5});
    runFrames(1);
    // The second frame reports both edges, up for the old press and down for the new one, while
    // held stays true.
    EXPECT_THAT(reader.seen, ElementsAre(Seen{true, true, false}, Seen{true, true, true}));
}

TEST_F(AnInput, FollowsThePointerBetweenPresses) {
    input.pushPointerMove({100, 200});
    input.pushPointerMove({110, 210});
    runFrames(1);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(110, 210));
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(AnInput, ReportsAKeyOnlyInTheFrameThatReadsIt) {
    input.pushKey(Key::P);
    // A pushed key waits for the next frame to begin and can't be read before that.
    EXPECT_FALSE(input.keyDown(Key::P));
    runFrames(1);
    // Stays readable after the frame has finished, until the next one starts.
    EXPECT_TRUE(input.keyDown(Key::P));
    EXPECT_FALSE(input.keyDown(Key::C));
    runFrames(1);
    EXPECT_FALSE(input.keyDown(Key::P));
}

TEST_F(AnInput, ReportsABackRequestOnlyInTheFrameThatReadsItAndAsNoKey) {
    input.pushBack();
    EXPECT_FALSE(input.backPressed());
    runFrames(1);
    EXPECT_TRUE(input.backPressed());
    EXPECT_FALSE(input.keyDown(Key::Escape)) << "going back is not Escape";
    runFrames(1);
    EXPECT_FALSE(input.backPressed());
    input.pushKey(Key::Escape);
    runFrames(1);
    EXPECT_FALSE(input.backPressed()) << "nor is Escape going back";
}

TEST_F(AnInput, ReportsAFocusLostInTheFrameThatReadsItEvenWhenRegainedBeforeIt) {
    EXPECT_TRUE(input.hasFocus());
    input.pushFocus(false);
    runFrames(1);
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.hasFocus());
    runFrames(1);
    EXPECT_FALSE(input.focusLost());

    // The state ends where it began, at focused. The loss in between must still be reported, or
    // the game would miss that the player was away.
    input.pushFocus(true);
    input.pushFocus(false);
    input.pushFocus(true);
    runFrames(1);
    EXPECT_TRUE(input.focusLost());
    EXPECT_TRUE(input.hasFocus());

    // Repeats a gain while already focused, which must not count as a change.
    input.pushFocus(true);
    runFrames(1);
    EXPECT_FALSE(input.focusLost()) << "a focus gained is no focus lost";
}

}  // namespace
