// The self-running burst: its timeline with the default settings, the colours handed to the
// copies and the colour a ring is drawn in, the clamped growth and its end one step after full
// size, the cut-off at its fixed lifetime, and the bursts of the bomb's row clear and of a merge
// into a bomb token.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <game/art/Palette.hpp>
#include <game/board/GameManager.hpp>
#include <game/merge/ExplosionEffect.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using game::ExplosionEffect;

constexpr double kFrame = test::kFrameSeconds;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kSource{0.8f, 0.6f, 0.2f, 1};
// Both scales differ from 1 and from each other, so a test for full size cannot pass on a default
// scale or on the other object's.
constexpr glm::vec3 kRingScale{1.5f, 1.5f, 1.0f};
constexpr glm::vec3 kPopScale{2.0f, 2.0f, 1.0f};

bool near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// A packed colour keeps its alpha in the top byte and the three colour channels in the 24 bits
// below.
std::uint32_t rgbOf(std::uint32_t rgba) {
    return rgba & 0x00ffffffu;
}
std::uint32_t alphaOf(std::uint32_t rgba) {
    return rgba >> 24;
}

// The packed colours of the vertices of a list that show the part `uv` of `texture`.
std::vector<std::uint32_t> drawnColours(const engine::DrawList& list, engine::TextureId texture,
                                        const glm::vec4& uv) {
    // A sprite's corners may be given in either order, for instance when it is flipped, so they
    // are sorted before the range test.
    const float u0 = std::min(uv.x, uv.z), u1 = std::max(uv.x, uv.z);
    const float v0 = std::min(uv.y, uv.w), v1 = std::max(uv.y, uv.w);
    std::vector<std::uint32_t> colours;
    for (const engine::DrawCommand& command : list.commands) {
        if (command.texture != texture) {
            continue;
        }
        // All commands share one vertex list, and each owns the stretch from `firstVertex` for
        // `vertexCount` entries. The uv test then separates pictures that share a texture.
        for (std::uint32_t i = command.firstVertex; i < command.firstVertex + command.vertexCount;
             ++i) {
            const engine::Vertex& v = list.vertices[i];
            if (v.u >= u0 && v.u <= u1 && v.v >= v0 && v.v <= v1) {
                colours.push_back(v.rgba);
            }
        }
    }
    return colours;
}

// An effect object with its ring and pop children, built inactive so that its settings are in
// place before it wakes; activate() creates it as a copy of a template would be.
class AnExplosion : public test::EngineFixture {
  protected:
    void SetUp() override { runFrames(1); }

    // Returns the effect still asleep, so a test can change its settings before `activate`.
    // Leaving out the ring or the pop object leaves the matching reference empty. Tests that build
    // several bursts reuse the fields, which then refer to the latest one.
    ExplosionEffect& build(bool withSprite = true, bool withPop = true) {
        root = &scene().createObject("Burst");
        root->setActive(false);
        if (withSprite) {
            GameObject& ring = scene().createObject("Ring", &root->transform());
            ring.transform().localScale = kRingScale;
            auto& sprite = ring.addComponent<SpriteRenderer>();
            sprite.sprite = ringPicture;
            sprite.color = kSource;
            source = Ref<SpriteRenderer>(sprite);
        }
        if (withPop) {
            GameObject& popObject = scene().createObject("Pop", &root->transform());
            popObject.transform().localScale = kPopScale;
            pop = Ref<GameObject>(popObject);
        }
        effect = &root->addComponent<ExplosionEffect>();
        effect->spriteToDuplicate = source;
        effect->tileToEnlarge = pop;
        // There are fewer colours than the five default copies, so the default burst already has
        // to start the list again.
        effect->WaveColorList = {kRed, kGreen, kBlue};
        return *effect;
    }

    void activate() {
        // Waking the effect makes its copies within this call, which is why `spritesGenerated` can
        // be read below without running a frame first.
        root->setActive(true);
        rootRef = Ref<GameObject>(*root);
        startedAt = world().time.time;
        madeCopies = effect->spritesGenerated;
    }
    double elapsed() { return world().time.time - startedAt; }
    // The time counts from the activation and not from this call: `runFor(0.3)` followed by
    // `runFor(0.6)` ends at 0.6 s. The small margin keeps rounding from adding a frame, and the
    // loop ends early once the burst is gone.
    void runFor(double seconds) {
        while (rootRef && elapsed() < seconds - 1e-9) {
            runFrames(1);
        }
    }
    // The copies as the effect made them, kept here since the effect goes with its object.
    const std::vector<Ref<SpriteRenderer>>& copies() const { return madeCopies; }

    const engine::SpriteRef ringPicture = std::make_shared<engine::Sprite>(
        engine::Sprite{.name = "ring", .texture = 9, .uv = {0, 0, 1, 1}});
    // The plain pointers are good only while the burst lives. Once its lifetime may have passed,
    // ask `rootRef`, which turns false when the object is destroyed.
    GameObject* root = nullptr;
    ExplosionEffect* effect = nullptr;
    Ref<SpriteRenderer> source;
    Ref<GameObject> pop;
    Ref<GameObject> rootRef;
    std::vector<Ref<SpriteRenderer>> madeCopies;
    double startedAt = 0;
};

TEST_F(AnExplosion, creation_makes_the_copies_at_size_zero_under_the_effect_and_hides_the_source) {
    build().secondsToCompleteScale = 1000.0f;  // copy 1 barely grows in its first step
    activate();
    ASSERT_EQ(copies().size(), 5u);
    for (const Ref<SpriteRenderer>& copy : copies()) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform().parent(), &root->transform());
        EXPECT_TRUE(copy->shown);
    }
    // The first copy is left out because it has already taken a growth step during creation; the
    // others are still waiting for their turn.
    for (std::size_t i = 1; i < copies().size(); ++i) {
        EXPECT_EQ(copies()[i]->transform().localScale, glm::vec3(0.0f)) << i;
    }
    EXPECT_LT(copies()[0]->transform().localScale.x, 0.001f);
    EXPECT_FALSE(source->shown);
    EXPECT_EQ(effect->alphaColor, kSource.withAlpha(0.5f));
    EXPECT_EQ(effect->targetscale, kRingScale);
}

TEST_F(AnExplosion, the_wave_and_the_pop_follow_their_timeline_with_the_defaults) {
    build();
    activate();
    std::vector<std::optional<double>> started(copies().size());
    std::optional<double> popFull, popGone, lastHidden, gone;
    // Each time is recorded only while its slot is still empty, so it keeps the first frame on
    // which the condition held. The references are tested before use because the copies and the
    // pop object disappear during the run.
    const auto observe = [&] {
        for (std::size_t i = 0; i < copies().size(); ++i) {
            if (!started[i] && copies()[i] && copies()[i]->transform().localScale.x > 0.0f) {
                started[i] = elapsed();
            }
        }
        // Exact equality works because the growth is clamped: the last growing step sets the full
        // scale itself instead of a value close to it.
        if (!popFull && pop && pop->transform().localScale == kPopScale) {
            popFull = elapsed();
        }
        if (!popGone && !pop) {
            popGone = elapsed();
        }
        if (!lastHidden && copies().back() && !copies().back()->shown) {
            lastHidden = elapsed();
        }
        if (!gone && !rootRef) {
            gone = elapsed();
        }
    };
    // The first look comes before any frame, so that the copy which starts at 0 s is not recorded
    // late.
    observe();
    // The run goes past the 3 s lifetime so that the end of the burst is seen as well.
    while (elapsed() < 3.5) {
        runFrames(1);
        observe();
    }
    for (std::size_t i = 0; i < started.size(); ++i) {
        ASSERT_TRUE(started[i]) << i;
        // The copies start 0.2 s apart: the fifth, with index 4, starts at 0.8 s.
        EXPECT_NEAR(*started[i], 0.2 * static_cast<double>(i), 1.5 * kFrame) << i;
    }
    ASSERT_TRUE(popFull && popGone && lastHidden && gone);
    // The pop object takes 0.25 s to grow and another 0.25 s to shrink, after which it is
    // destroyed.
    EXPECT_NEAR(*popFull, 0.25, 1.5 * kFrame);
    EXPECT_NEAR(*popGone, 0.5, 1.5 * kFrame);
    // The last copy starts at 0.8 s and grows for about 0.65 s, which gives 1.45 s. The margin is
    // wider because hiding comes a step after full size, on top of the rounding to whole frames.
    EXPECT_NEAR(*lastHidden, 1.45, 3 * kFrame);
    EXPECT_NEAR(*gone, 3.0, 1.5 * kFrame);
}

TEST_F(AnExplosion, each_copy_ends_at_full_size_in_the_half_transparent_source_colour) {
    build();
    activate();
    // By 2 s the last copy has been hidden, at about 1.45 s, while the object still has a second
    // to live, so the final state can be read.
    runFor(2.0);
    const Color waves[] = {kRed, kGreen, kBlue, kRed, kGreen};
    for (std::size_t i = 0; i < copies().size(); ++i) {
        const Ref<SpriteRenderer>& copy = copies()[i];
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform().localScale, kRingScale);
        EXPECT_EQ(copy->color, kSource.withAlpha(0.5f));
        EXPECT_EQ(copy->materialColor, waves[i]) << "the wave colour stays as the tint";
        EXPECT_FALSE(copy->shown);
    }
}

TEST_F(AnExplosion, a_ring_is_drawn_in_its_wave_colour_and_fades_only_to_half_alpha) {
    engine::NullRenderBackend& backend = recordDrawLists();
    // The ring needs a camera to reach the recorded draw lists, so the test sets up its own.
    GameObject& eye = scene().createObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().localPosition = {0, 0, -10};
    eye.addComponent<engine::Camera>();
    for (const Color& wave : {kRed, kGreen, kBlue}) {
        ExplosionEffect& burst = build();
        // With a single copy, every matching vertex belongs to the same ring, so one colour and
        // one alpha are enough for a frame.
        burst.duplicateXTimes = 1;
        burst.WaveColorList = {wave};
        activate();
        // The ring's own colour (the source's) under the wave colour of its material.
        const std::uint32_t expected = rgbOf((wave * kSource).packed());
        std::vector<std::uint32_t> alphas;
        for (int frame = 0; frame < 120; ++frame) {
            runFrames(1);
            const std::vector<std::uint32_t> drawn =
                drawnColours(backend.lastList, ringPicture->texture, ringPicture->uv);
            // An empty result means that the ring has been hidden. Had it never been drawn,
            // `alphas` would stay empty and the size check below would fail.
            if (drawn.empty()) {
                break;
            }
            // The two colours multiply channel by channel: red over the source's (0.8, 0.6, 0.2)
            // gives (0.8, 0, 0).
            for (const std::uint32_t rgba : drawn) {
                ASSERT_EQ(rgbOf(rgba), expected) << "frame " << frame;
                ASSERT_EQ(alphaOf(rgba), alphaOf(drawn.front()));
            }
            alphas.push_back(alphaOf(drawn.front()));
        }
        ASSERT_GT(alphas.size(), 30u) << "drawn for about 0.65 s";
        EXPECT_GE(alphas.front(), 250u);
        // Half of 255 is 127.5, which packs to 128.
        EXPECT_EQ(alphas.back(), 128u) << "half alpha when full grown";
        // Read backwards, the alphas must be in rising order, so from frame to frame the ring may
        // hold its alpha or fade but never brighten.
        EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
        // The burst is removed at once instead of living out its 3 s. The next one uses the same
        // picture, and `drawnColours` could not tell their vertices apart.
        scene().destroyImmediate(*root);
    }
}

TEST_F(AnExplosion, the_copies_take_the_colours_of_the_list_in_turn) {
    struct Case {
        int copies;
        std::vector<Color> list;
        std::vector<Color> expected;
    };
    const Color white{1, 1, 1, 1};
    // Copy i takes entry i modulo the length of the list: with three colours, copy 3 is red again.
    // A list longer than the number of copies leaves its tail unused.
    for (const Case& c : {
             Case{5, {kRed, kGreen, kBlue}, {kRed, kGreen, kBlue, kRed, kGreen}},
             Case{4, {kBlue}, {kBlue, kBlue, kBlue, kBlue}},
             Case{2, {kRed, kGreen, kBlue}, {kRed, kGreen}},
             Case{3, {}, {white, white, white}},  // an empty list tints white
         }) {
        ExplosionEffect& burst = build();
        burst.duplicateXTimes = c.copies;
        burst.secondsToCompleteScale = 1000.0f;
        burst.WaveColorList = c.list;
        activate();
        ASSERT_EQ(copies().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(near(copies()[i]->materialColor, c.expected[i], 0.001f))
                << c.copies << " copies, copy " << i;
        }
    }
}

TEST_F(AnExplosion, without_copies_the_source_is_still_hidden_and_the_pop_and_lifetime_run) {
    build().duplicateXTimes = 0;
    activate();
    EXPECT_TRUE(copies().empty());
    EXPECT_FALSE(source->shown);
    // At 0.3 s the pop object is already shrinking but still there; it goes at 0.5 s, so it must
    // be missing at 0.6 s.
    runFor(0.3);
    EXPECT_TRUE(pop);
    runFor(0.6);
    EXPECT_FALSE(pop);
    runFor(2.9);
    EXPECT_TRUE(rootRef);
    runFor(3.1);
    EXPECT_FALSE(rootRef);
}

// Both references are empty here, so the effect has to skip the rings and the pop object and still
// destroy its own object after 3 s.
TEST_F(AnExplosion, without_its_sprite_or_pop_object_it_only_waits_out_its_lifetime) {
    build(false, false);
    activate();
    EXPECT_TRUE(copies().empty());
    runFor(2.9);
    EXPECT_TRUE(rootRef);
    runFor(3.1);
    EXPECT_FALSE(rootRef);
}

TEST_F(AnExplosion, a_copy_reaching_full_size_exactly_is_hidden_only_on_the_step_after_it_passes) {
    // Steps of 1/16 s over a growth of 1/4 s: f is 0.25, 0.5, 0.75, then exactly 1.
    constexpr double kStep = 1.0 / 16.0;
    // The first growth step happens on activation and uses the length of the latest frame, so a
    // frame of 1/16 s has to come before it. Both 1/16 and 1/4 are exact in binary, which lets f
    // land on 1 without rounding.
    engine.frame(kStep);
    ExplosionEffect& burst = build();
    burst.duplicateXTimes = 1;
    burst.secondsToCompleteScale = 0.25f;
    activate();
    const Ref<SpriteRenderer> copy = copies().front();
    // Activation brings f to 0.25, and steps 1 to 3 bring it to 0.5, 0.75 and 1. Being exactly 1
    // does not end the growth: step 4 passes it with the copy still shown, and step 5 hides the
    // copy.
    for (int step = 1; step <= 5; ++step) {
        engine.frame(kStep);
        if (step == 3) {
            EXPECT_EQ(copy->transform().localScale, kRingScale);
            EXPECT_EQ(copy->color, kSource.withAlpha(0.5f));
        }
        EXPECT_EQ(copy->shown, step < 5) << "after step " << step;
    }
}

TEST_F(AnExplosion, a_long_frame_sets_full_size_at_once_and_zero_size_in_the_shrinking_half) {
    build();
    activate();
    // One second is far more than either growth needs, so without the clamp both scales would
    // overshoot.
    engine.frame(1.0);
    EXPECT_EQ(pop->transform().localScale, kPopScale);
    EXPECT_EQ(copies()[0]->transform().localScale, kRingScale);
    // The second long frame falls in the shrinking half and would carry the scale below zero; it
    // must stop at zero. The pop object still exists after this step, since it is not destroyed on
    // the step that reaches zero.
    engine.frame(1.0);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->transform().localScale, glm::vec3(0.0f));
    EXPECT_FALSE(copies()[0]->shown);
}

TEST_F(AnExplosion, a_wave_that_runs_past_the_lifetime_is_cut_off_with_its_object) {
    // The count is taken before the burst is built, so that the last check can show that nothing
    // of it stays in the scene.
    const std::size_t before = scene().objectCount();
    build().duplicateXTimes = 20;
    activate();
    runFor(2.9);
    ASSERT_TRUE(rootRef);
    // Copy i starts at 0.2 * i seconds: at 2.9 s copy 14 has begun, while copy 15 would begin at
    // 3.0 s, just when the lifetime ends.
    EXPECT_GT(copies()[14]->transform().localScale.x, 0.0f);  // started at 2.8 s
    EXPECT_EQ(copies()[15]->transform().localScale, glm::vec3(0.0f));
    runFor(3.2);
    EXPECT_FALSE(rootRef);
    for (const Ref<SpriteRenderer>& copy : copies()) {
        EXPECT_FALSE(copy);
    }
    // Two more frames give any growth still under way a chance to run on after its objects are
    // gone; the object count must still be back where it began.
    runFrames(2);
    EXPECT_EQ(scene().objectCount(), before);
}

// [SECTION] the game's bursts

std::size_t burstsInScene() {
    std::vector<ExplosionEffect*> bursts;
    engine::World::current().scenes.active().findObjectsOfType(bursts);
    return bursts.size();
}

using gametest::boardValues;
using gametest::DriverTest;

TEST_F(DriverTest, the_bomb_sets_off_a_burst_on_every_die_of_its_row_that_is_gone_3_s_later) {
    // The bomb needs a charge and permission to be dragged; the display is refreshed so that it
    // agrees with the count set by hand.
    game::GameManager::instance->skillCount = 1;
    game::GameManager::instance->canDragSkill = true;
    game::InGameGUI::instance->RefreshSkillCount();
    driver.setBoard(boardValues({".....", ".....", "1.3.5", ".....", "....."}));
    ASSERT_EQ(burstsInScene(), 0u);
    driver.bomb(2);
    // Row 2 holds dice in columns 0, 2 and 4, so there are three bursts: its two empty tiles set
    // off none.
    EXPECT_EQ(burstsInScene(), 3u);
    // This is just past the 3 s lifetime, which leaves a few frames for the objects to go.
    driver.runSeconds(3.05);
    EXPECT_EQ(burstsInScene(), 0u);
}

TEST_F(DriverTest, a_merge_of_top_value_dice_sets_off_a_burst_where_the_token_leaves) {
    driver.setBoard(boardValues({".....", ".....", ".....", ".....", "7.77."}));
    driver.setNext({7});
    // The dropped 7 closes the gap and joins four dice, yet a merge sets off a single burst and
    // not one for each die.
    driver.drop(1, 4);
    EXPECT_EQ(burstsInScene(), 1u);
    driver.runSeconds(3.05);
    EXPECT_EQ(burstsInScene(), 0u);
}

TEST_F(DriverTest, the_rings_of_the_token_burst_are_drawn_in_the_dice_colours_down_to_half_alpha) {
    // The cast is valid only because the driver runs the game on the null backend, which keeps the
    // last draw list when asked to.
    auto& backend = static_cast<engine::NullRenderBackend&>(driver.engine().renderBackend());
    backend.recordDrawLists = true;
    std::set<std::uint32_t> colours;
    // It starts at the highest alpha there is, so the first ring read can only lower it.
    std::uint32_t faintest = 255;
    // Each frame reads the rings in the list the frame before drew.
    gametest::addProbe([&] {
        std::vector<ExplosionEffect*> bursts;
        engine::World::current().scenes.active().findObjectsOfType(bursts);
        for (const ExplosionEffect* burst : bursts) {
            // The copies show the source's picture, so its texture and uv pick their vertices out
            // of everything else drawn in the frame.
            const engine::SpriteRef& ring = burst->spriteToDuplicate->sprite;
            for (const std::uint32_t rgba :
                 drawnColours(backend.lastList, ring->texture, ring->uv)) {
                colours.insert(rgbOf(rgba));
                faintest = std::min(faintest, alphaOf(rgba));
            }
        }
    });
    driver.setBoard(boardValues({".....", ".....", ".....", ".....", "7.77."}));
    driver.setNext({7});
    driver.drop(1, 4);
    driver.runSeconds(3.05);
    std::set<std::uint32_t> dice;
    // One entry for each of the five rings. Only the colour bits are kept, because the alpha
    // changes as the rings fade.
    for (std::size_t i = 0; i < 5; ++i) {
        dice.insert(rgbOf(game::art::Palette::diceBody[i].packed()));
    }
    // Equal sets mean that all five colours were drawn and no other colour was, whatever the
    // order.
    EXPECT_EQ(colours, dice) << "the five rings, each in its die's colour";
    EXPECT_EQ(faintest, 128u);
}

}  // namespace
