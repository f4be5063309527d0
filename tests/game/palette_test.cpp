// The light and the dark look: every text keeps a contrast of 4.5:1 to what it is drawn on in
// both, the dice keep their colours, and a game set up in one look is painted and built in it.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/TextRenderer.hpp>
#include <game/art/Palette.hpp>
#include <game/art/UiArt.hpp>
#include <game/scenes/GameSetup.hpp>

namespace {

namespace Palette = game::art::Palette;
using engine::Color;
using Set = Palette::Set;

// The relative luminance of a colour on screen (sRGB), 0 for black to 1 for white.
double luminance(const Color& c) {
    // Undoes the sRGB curve for one channel in 0 to 1: a straight line near black, a power curve
    // above 0.04045. Grey 118 is 118 / 255 = 0.463, which gives about 0.181.
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so a grey's luminance equals its one linear channel value. Alpha is
    // not read: a translucent colour has to go through over() first, or it is measured as if it
    // were opaque.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// 1:1 for equal colours up to 21:1 for black on white.
double contrast(const Color& a, const Color& b) {
    // Both luminances are kept so that the lighter one can go on top: the order of the arguments
    // does not matter and the ratio never falls below 1.
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 also keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` drawn over `base` as blending shows it.
Color over(const Color& top, const Color& base) {
    // Mixes the stored sRGB values as they are, without making them linear first. The base counts
    // as opaque whatever its alpha, hence the result's alpha of 1, and calls can be nested from
    // the lowest layer up.
    auto mix = [&](float t, float b) { return t * top.a + b * (1.0f - top.a); };
    return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), 1.0f};
}

constexpr Color kWhite{1, 1, 1, 1};

// One text and its ground, given as functions of a Set so that a single row is measured in both
// looks. The lambdas in the table capture nothing, which is what lets them convert to these plain
// function pointers.
struct Pair {
    const char* use;
    Color (*text)(const Set&);
    // Has to return the colour finally seen behind the text, with translucent layers already
    // blended, because contrast() ignores alpha.
    Color (*back)(const Set&);
};

// Every text of the screens and what it stands on; a translucent layer is taken over the part of
// the screen it lies on.
const Pair kPairs[] = {
    {"titles and numbers on a card", [](const Set& s) { return s.textStrong; },
     [](const Set& s) { return s.surface; }},
    {"labels and captions on a card", [](const Set& s) { return s.textSoft; },
     [](const Set& s) { return s.surface; }},
    {"the score in the top bar", [](const Set& s) { return s.textStrong; },
     [](const Set& s) { return over(s.barTint, s.backgroundTop); }},
    {"the best score and the coins in the top bar", [](const Set& s) { return s.textSoft; },
     [](const Set& s) { return over(s.barTint, s.backgroundTop); }},
    {"a tool's name in the store's window", [](const Set& s) { return s.textStrong; },
     [](const Set& s) { return s.inset; }},
    {"a tool's lines in the store's window", [](const Set& s) { return s.textSoft; },
     [](const Set& s) { return s.inset; }},
    {"a label, a price or a count on an accent button", [](const Set&) { return kWhite; },
     [](const Set& s) { return s.accent; }},
    {"Close and the ad's countdown on a quiet button", [](const Set&) { return kWhite; },
     [](const Set& s) { return s.secondary; }},
    {"a quiet button's label", [](const Set& s) { return s.textStrong; },
     [](const Set& s) { return s.quietFace; }},
    {"the bomb count on its badge", [](const Set&) { return kWhite; },
     [](const Set& s) { return s.badge; }},
    {"the name on the splash, at the top", [](const Set& s) { return s.textStrong; },
     [](const Set& s) { return s.backgroundTop; }},
    {"the name on the splash, at the bottom", [](const Set& s) { return s.textStrong; },
     [](const Set& s) { return s.backgroundBottom; }},
    {"the loading line, at the top", [](const Set& s) { return s.textSoft; },
     [](const Set& s) { return s.backgroundTop; }},
    {"the loading line, at the bottom", [](const Set& s) { return s.textSoft; },
     [](const Set& s) { return s.backgroundBottom; }},
    {"hammer mode's hint over the dimmed screen", [](const Set&) { return kWhite; },
     [](const Set& s) { return over(s.toolDim, s.backgroundTop); }},
    {"a toast over the background", [](const Set& s) { return s.toastText; },
     [](const Set& s) { return over(s.toastBack, s.backgroundTop); }},
    {"a toast over a dimmed card", [](const Set& s) { return s.toastText; },
     [](const Set& s) { return over(s.toastBack, over(s.dim, s.surface)); }},
    {"a merge's points over an empty cell", [](const Set& s) { return s.textStrong; },
     [](const Set& s) { return s.boardCell; }},
};

TEST(Palette, every_text_keeps_4_5_to_1_to_what_it_stands_on_in_both_looks) {
    // The outer loop picks the look and the inner one the row. EXPECT_GE does not stop the test,
    // so one run reports each failing pair with its look and use.
    for (const auto& [name, set] :
         {std::pair{"light", &Palette::kLight}, std::pair{"dark", &Palette::kDark}}) {
        for (const Pair& pair : kPairs) {
            const double ratio = contrast(pair.text(*set), pair.back(*set));
            EXPECT_GE(ratio, 4.5) << name << ": " << pair.use;
        }
    }
}

TEST(Palette, the_contrast_is_measured_as_the_accessibility_guidelines_do) {
    EXPECT_NEAR(contrast(kWhite, Color{0, 0, 0, 1}), 21.0, 1e-9);
    // Grey 118 has a luminance of about 0.181, so white against it gives 1.05 / 0.231 = 4.54, just
    // above the 4.5 limit the table is held to.
    EXPECT_NEAR(contrast(Color::rgb(118, 118, 118), kWhite), 4.54, 0.01);
    EXPECT_NEAR(contrast(kWhite, kWhite), 1.0, 1e-9);
    // Checks the blending that the table's translucent rows rely on: black at half alpha over
    // white is 0 * 0.5 + 1 * 0.5 = 0.5.
    const Color half = over(Color{0, 0, 0, 0.5f}, kWhite);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
}

TEST(Palette, the_dice_gold_the_bomb_and_the_accent_are_the_same_in_the_dark_look) {
    const Set& light = Palette::kLight;
    const Set& dark = Palette::kDark;
    EXPECT_EQ(light.diceBody, dark.diceBody);
    // Pointers to members let one loop read the same field from both sets. The braced list needs
    // one type throughout, so an entry added here must be a Color member of Set.
    for (const auto& [name, pick] : {
             std::pair{"pip", &Set::pip},
             std::pair{"pipShade", &Set::pipShade},
             std::pair{"goldLight", &Set::goldLight},
             std::pair{"gold", &Set::gold},
             std::pair{"goldDark", &Set::goldDark},
             std::pair{"bombLight", &Set::bombLight},
             std::pair{"bombDark", &Set::bombDark},
             std::pair{"accent", &Set::accent},
         }) {
        EXPECT_EQ(light.*pick, dark.*pick) << name;
    }
    // Equal fields alone would also pass if both looks were the same set. This demands a real
    // difference: a light background of luminance 0.9 needs a dark one below 0.09.
    EXPECT_LT(luminance(dark.background), luminance(light.background) / 10);
}

// A game set up in `scheme` and booted into the game scene.
struct SetUpGame {
    explicit SetUpGame(engine::ColorScheme scheme)
        : engine([scheme] {
              // The scheme goes in through the config because the engine is constructed from it,
              // before setup exists and boots the game.
              engine::EngineConfig config;
              config.colorScheme = scheme;
              return config;
          }()),
          setup(engine) {
        setup.boot();
        // One frame runs after the boot, so the tests read the texts and the camera of a scene
        // that has already been through a frame.
        engine.frame(engine::kHeadlessFrameTime);
    }
    // Looks in the active scene only; `name` must be an object there that has a TextRenderer.
    engine::TextRenderer& text(const char* name) {
        engine::GameObject* object = engine.world().scenes.active().find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->getComponent<engine::TextRenderer>();
    }
    // Declared before setup, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the engine outlives setup.
    engine::Engine engine;
    game::GameSetup setup;
};

TEST(Palette, a_game_set_up_in_the_dark_look_is_built_and_painted_in_it_and_the_next_one_in_light) {
    // Dark comes first on purpose: the palette in use is shared by the whole program, so the light
    // pass also shows that nothing of the dark game before it remains.
    for (const auto& [scheme, set] : {std::pair{engine::ColorScheme::dark, &Palette::kDark},
                                      std::pair{engine::ColorScheme::light, &Palette::kLight}}) {
        SCOPED_TRACE(scheme == engine::ColorScheme::dark ? "dark" : "light");
        SetUpGame game(scheme);
        EXPECT_EQ(Palette::background, set->background);
        EXPECT_EQ(engine::Camera::main()->backgroundColor, set->background);
        EXPECT_EQ(game.text("Score").color, set->textStrong);
        EXPECT_EQ(game.text("HighScore").color, set->textSoft);
        // drawCard is given no set, so its colour shows which palette is in use. The pixel read is
        // the middle of the 860 x 980 card, away from its edges.
        const game::art::Canvas card = game::art::drawCard(860, 980, 1);
        EXPECT_EQ(card.pixel(430, 490), set->surface);
    }
}

TEST(Palette, a_headless_engine_is_light_unless_asked) {
    // Puts the shared palette in the dark look beforehand. Without this the test could pass on a
    // light palette that was already in use, even if setting up the game chose none.
    Palette::use(engine::ColorScheme::dark);
    // Takes the scheme from an untouched EngineConfig, so it is the default value that gets
    // tested.
    const SetUpGame game(engine::EngineConfig{}.colorScheme);
    EXPECT_EQ(Palette::textStrong, Palette::kLight.textStrong);
    EXPECT_EQ(engine::Camera::main()->backgroundColor, Palette::kLight.background);
}

}  // namespace
