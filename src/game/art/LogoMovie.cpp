#include <cmath>
#include <numbers>

#include <game/art/BoardArt.hpp>
#include <game/art/LogoMovie.hpp>
#include <game/art/Palette.hpp>

namespace game::art {

namespace {

using engine::Color;

// Each die hops this long, the next starting a little after the one before.
constexpr float kFirstHop = 0.12f;
constexpr float kHopEvery = 0.16f;
constexpr float kHopTime = 0.36f;
constexpr float kHopHeight = 130.0f;
// The landing's squash, and the wordmark's swell after the last landing.
constexpr float kSquashTime = 0.3f;
constexpr float kSquash = 0.13f;
constexpr float kSwellTime = 0.4f;
constexpr float kSwell = 0.07f;
// A die's body reaches this far below its picture's centre: a squash keeps that edge down.
constexpr float kBodyBottom = 0.47f * kLogoDieSize;

float landing(int die) {
    return kFirstHop + kHopEvery * static_cast<float>(die) + kHopTime;
}

float smooth(float x) {
    return x * x * (3.0f - 2.0f * x);
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

std::array<float, kLogoDice + 1> logoMovieBeats() {
    std::array<float, kLogoDice + 1> beats{};
    for (int i = 0; i < kLogoDice; ++i) {
        beats[static_cast<std::size_t>(i)] = landing(i);
    }
    beats.back() = landing(kLogoDice - 1);
    return beats;
}

LogoPose logoMoviePose(float seconds) {
    constexpr float pi = std::numbers::pi_v<float>;
    LogoPose pose;
    for (int i = 0; i < kLogoDice; ++i) {
        LogoDiePose& die = pose.dice[static_cast<std::size_t>(i)];
        const float landed = landing(i);
        const float hop = (seconds - (landed - kHopTime)) / kHopTime;
        if (hop > 0.0f && hop < 1.0f) {
            // Up and down on a parabola, one turn clockwise on the way, as if rolling on.
            die.offset.y = kHopHeight * 4.0f * hop * (1.0f - hop);
            die.degrees = -360.0f * smooth(hop);
        }
        const float settle = (seconds - landed) / kSquashTime;
        if (settle >= 0.0f && settle < 1.0f) {
            // Flattened on landing, springing back with a small wobble that dies away.
            const float squash = kSquash * std::exp(-4.0f * settle) * std::cos(2.5f * pi * settle);
            die.stretch = {1.0f + squash, 1.0f - squash};
            die.offset.y = -squash * kBodyBottom;
        }
    }
    const float swell = (seconds - landing(kLogoDice - 1)) / kSwellTime;
    if (swell > 0.0f && swell < 1.0f) {
        pose.wordmarkSize = 1.0f + kSwell * std::sin(pi * smooth(swell));
    }
    return pose;
}

Canvas drawLogoMoviePicture(int index) {
    Canvas canvas(kLogoMovieWidth, kLogoMovieHeight);
    // The start-up screens' background as a screen of the layout's shape shows it: their cover
    // reaches twice the screen, so it shows the middle half of the gradient, from the centre of
    // one of its rows to another's.
    const auto rows = static_cast<float>(drawBackground().height());
    canvas.verticalGradient(
        mix(Palette::backgroundTop, Palette::backgroundBottom, (rows / 4 - 0.5f) / (rows - 1)),
        mix(Palette::backgroundTop, Palette::backgroundBottom, (rows * 3 / 4 - 0.5f) / (rows - 1)));
    const float seconds = static_cast<float>(index) / static_cast<float>(kLogoMovieRate);
    const glm::vec2 centre(kLogoMovieWidth / 2.0f, kLogoMovieHeight / 2.0f - kLogoAboveMiddle);
    drawLogo(canvas, centre, 1.0f, logoMoviePose(seconds));
    return canvas;
}

}  // namespace game::art
