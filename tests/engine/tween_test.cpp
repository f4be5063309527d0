// Tweens: arrival, ease curves, delay, completion calls and the tie to their target.

#include <ostream>

#include <gtest/gtest.h>

#include <engine/render/SpriteRenderer.hpp>
#include <engine/tween/Tween.hpp>
#include <engine/ui/UIImage.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
namespace Tweens = engine::Tweens;

class ATween : public test::EngineFixture {
  protected:
    GameObject& object = scene().createObject("moving");
};

// Each tween the game uses, started from a value that a plain `from + (to - from) * t` misses.
struct ArrivalCase {
    const char* name;
    // Plain function pointers, so the lambdas given for these two cannot capture and must reach
    // all they need through the object.
    Tween (*start)(GameObject&);
    float (*read)(GameObject&);
    float target;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenArrival : public ATween, public testing::WithParamInterface<ArrivalCase> {};

// Half a second is 30 frames. After 29 the value must still differ from the target, and the 30th
// must land on it exactly, so the comparison is for equality and not for nearness. The start
// values are set before the tween starts, since it sets out from what its target holds.
TEST_P(TweenArrival, EndsExactlyAtItsTargetWhenItsTimeIsUp) {
    object.transform().localPosition = {3, 3, 3};
    object.transform().localEulerAngles.z = 3;
    object.transform().localScale = glm::vec3(3);
    object.addComponent<engine::SpriteRenderer>().color.a = 1.0f;
    bool completed = false;
    GetParam().start(object).onComplete([&completed] { completed = true; });

    runFrames(29);
    EXPECT_NE(GetParam().read(object), GetParam().target);
    EXPECT_FALSE(completed);
    runFrames(1);
    EXPECT_EQ(GetParam().read(object), GetParam().target);
    EXPECT_TRUE(completed);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, TweenArrival,
    testing::Values(
        ArrivalCase{"MoveTo",
                    [](GameObject& o) {
                        return Tweens::moveTo(o, {0.2f, 0, 0}, 0.5);
                    },
                    [](GameObject& o) { return o.transform().position().x; }, 0.2f},
        ArrivalCase{"MoveToAtSpeed",
                    [](GameObject& o) {
                        // The object starts at (3, 3, 3), so it has 3 units to go along z; at 6
                        // units a second that takes the same half second as the other cases.
                        return Tweens::moveToAtSpeed(o, {3, 3, 0}, 6.0f);
                    },
                    [](GameObject& o) { return o.transform().position().z; }, 0.0f},
        ArrivalCase{"MoveLocal", [](GameObject& o) { return Tweens::moveLocal(o, 1, 0.2f, 0.5); },
                    [](GameObject& o) { return o.transform().localPosition.y; }, 0.2f},
        ArrivalCase{"RotateTo", [](GameObject& o) { return Tweens::rotateTo(o, 0.2f, 0.5); },
                    [](GameObject& o) { return o.transform().localEulerAngles.z; }, 0.2f},
        ArrivalCase{"ScaleTo",
                    [](GameObject& o) { return Tweens::scaleTo(o, glm::vec3(0.2f), 0.5); },
                    [](GameObject& o) { return o.transform().localScale.x; }, 0.2f},
        ArrivalCase{
            "FadeTo",
            [](GameObject& o) {
                return Tweens::fadeTo(*o.getComponent<engine::SpriteRenderer>(), 0.35f, 0.5);
            },
            [](GameObject& o) { return o.getComponent<engine::SpriteRenderer>()->color.a; }, 0.35f},
        ArrivalCase{"FillTo",
                    [](GameObject& o) {
                        return Tweens::fillTo(o.addComponent<engine::UIImage>(), 0.2f, 0.5);
                    },
                    [](GameObject& o) { return o.getComponent<engine::UIImage>()->fillAmount; },
                    0.2f},
        ArrivalCase{"MovePath",
                    [](GameObject& o) {
                        // Only the last point counts for arrival: the path passes x = 1 on its way
                        // to 0.2.
                        return Tweens::movePath(o, {{1, 1, 0}, {0.2f, 0, 0}}, 0.5);
                    },
                    [](GameObject& o) { return o.transform().position().x; }, 0.2f}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return info.param.name; });

struct EaseCase {
    const char* name;
    // When false, the test leaves the curve alone and so measures the default; the ease field is
    // then not used.
    bool setEase;
    Ease ease;
    float halfway;
};

void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenEase : public ATween, public testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEase, IsAtTheCurvesValueHalfway) {
    Tween tween = Tweens::moveTo(object, {10, 0, 0}, 0.5);
    if (GetParam().setEase) {
        tween.ease(GetParam().ease);
    }
    // Fifteen of 30 frames put the time at 0.5. OutQuad gives 1 - 0.5 * 0.5 = 0.75, which is 7.5
    // of the 10 units; OutExpo gives 1 - 1/32 = 0.96875, which is 9.6875.
    runFrames(15);
    EXPECT_NEAR(object.transform().position().x, GetParam().halfway, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(EachCurve, TweenEase,
                         testing::Values(EaseCase{"OutQuadByDefault", false, Ease::Linear, 7.5f},
                                         EaseCase{"Linear", true, Ease::Linear, 5.0f},
                                         EaseCase{"OutQuad", true, Ease::OutQuad, 7.5f},
                                         EaseCase{"OutExpo", true, Ease::OutExpo, 9.6875f}),
                         [](const testing::TestParamInfo<EaseCase>& info) {
                             return info.param.name;
                         });

TEST_F(ATween, WaitsForItsDelayAndStartsFromWhereItsTargetIsThen) {
    // The delay lasts 15 frames and the object is moved to 4 after the 14th. Halfway through the
    // tween it must be at 4 + (10 - 4) * 0.5 = 7; had the start been taken at the call, when x was
    // 0, it would be at 5.
    Tweens::moveTo(object, {10, 0, 0}, 0.5).ease(Ease::Linear).delay(0.25);
    runFrames(14);
    object.transform().localPosition = {4, 0, 0};
    runFrames(1);
    EXPECT_EQ(object.transform().position().x, 4);
    runFrames(15);
    EXPECT_NEAR(object.transform().position().x, 7, 1e-4);
    runFrames(15);
    EXPECT_EQ(object.transform().position().x, 10);
}

TEST_F(ATween, CallsItsCompletionOnce) {
    int calls = 0;
    Tweens::moveTo(object, {1, 0, 0}, 0.1).onComplete([&calls] { ++calls; });
    // The tween ends after 6 frames; the other 24 give a second call the chance to happen, and let
    // the manager drop the finished tween.
    runFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(ATween, DiesWithItsTargetWithoutCallingBack) {
    int calls = 0;
    Tween tween = Tweens::moveTo(object, {1, 0, 0}, 0.5).onComplete([&calls] { ++calls; });
    runFrames(10);
    ASSERT_TRUE(tween.running());
    // The object goes while the tween has 20 frames left. The handle outlives both and can still
    // be asked, and the frames that follow must not touch the dead object or make the call.
    scene().destroyImmediate(object);
    EXPECT_FALSE(tween.running());
    runFrames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(ATween, KilledStopsWhereItIsWithoutCallingBack) {
    GameObject& other = scene().createObject("other");
    int calls = 0;
    Tween tween = Tweens::moveTo(object, {1, 0, 0}, 0.5).onComplete([&calls] { ++calls; });
    Tweens::moveTo(other, {1, 0, 0}, 0.5).onComplete([&calls] { ++calls; });
    runFrames(10);
    const float reached = object.transform().position().x;
    // Both objects started at 0 with the same tween, so one reached value can serve for both
    // checks below.
    ASSERT_EQ(other.transform().position().x, reached);

    // Two ways to stop are covered: through the tween's own handle, and through the manager by the
    // object the tween moves.
    tween.kill();
    engine.tweens().killTweensOf(other);
    runFrames(30);

    EXPECT_EQ(object.transform().position().x, reached);
    EXPECT_EQ(other.transform().position().x, reached);
    EXPECT_EQ(calls, 0);
}

TEST_F(ATween, AtASpeedTakesTheDistanceOverTheSpeed) {
    object.transform().localPosition = {1, 1, 0};
    bool arrived = false;
    // From (1, 1) to (4, 5) is 3 across and 4 up, so 5 units; at 2.5 units a second that is 2
    // seconds, or 120 frames.
    Tweens::moveToAtSpeed(object, {4, 5, 0}, 2.5f).onComplete([&arrived] { arrived = true; });
    runFrames(119);
    EXPECT_FALSE(arrived);
    runFrames(1);
    EXPECT_TRUE(arrived);
}

TEST_F(ATween, AlongAPathPassesThroughEveryPoint) {
    // Three points make two stretches of equal share in the parameter, so the middle point is met
    // at 0.5. The curve must go through it exactly, although the points do not lie on a line.
    std::vector<glm::vec3> points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}};
    EXPECT_EQ(engine::catmullRom(points, 0.0f), points[0]);
    EXPECT_EQ(engine::catmullRom(points, 0.5f), points[1]);
    EXPECT_EQ(engine::catmullRom(points, 1.0f), points[2]);
}

}  // namespace
