// The pictures of the logo movie (assets/media/Logo.mp4 in the light look, Logo-dark.mp4 in the
// dark one, encoded from them by scripts/make-logo-movie): the start-up screens' logo on their
// background in the palette in use, at the layout's full 1080 x 1920. It starts as the splash
// leaves the logo: each die in turn hops, turns once and lands with a little squash, the wordmark
// swells and settles as the last one lands, and it ends on the logo at rest, as the loading screen
// that follows shows it.
#pragma once

#include <array>
#include <string_view>

#include <engine/platform/ColorScheme.hpp>
#include <game/art/Canvas.hpp>
#include <game/art/LogoArt.hpp>

namespace game::art {

inline constexpr int kLogoMovieWidth = 1080;
inline constexpr int kLogoMovieHeight = 1920;
inline constexpr int kLogoMovieRate = 30;
inline constexpr int kLogoMoviePictures = 60;

// The movie's file in the assets' media folder for a look: drawn in that look's palette, it starts
// and ends on the start-up screens of that look.
constexpr std::string_view logoMovieFile(engine::ColorScheme scheme) {
    return scheme == engine::ColorScheme::dark ? "Logo-dark.mp4" : "Logo.mp4";
}

// The moments (seconds) the sound track marks: each die's landing, then the wordmark's swell.
std::array<float, kLogoDice + 1> logoMovieBeats();
// The logo's pose `seconds` into the movie: at rest before the first hop and after the swell.
LogoPose logoMoviePose(float seconds);
// Picture `index` (0 to kLogoMoviePictures - 1) of the movie.
Canvas drawLogoMoviePicture(int index);

}  // namespace game::art
