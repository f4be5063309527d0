// The pictures of the logo movie (assets/media/Logo.mp4, encoded from them by
// scripts/make-logo-movie): the start-up screens' logo on their background, at the layout's full
// 1080 x 1920. It starts as the splash leaves the logo: each die in turn hops, turns once and lands
// with a little squash, the wordmark swells and settles as the last one lands, and it ends on the
// logo at rest, as the loading screen that follows shows it.
#pragma once

#include <array>

#include <game/art/Canvas.hpp>
#include <game/art/LogoArt.hpp>

namespace game::art {

inline constexpr int kLogoMovieWidth = 1080;
inline constexpr int kLogoMovieHeight = 1920;
inline constexpr int kLogoMovieRate = 30;
inline constexpr int kLogoMoviePictures = 60;

// The moments (seconds) the sound track marks: each die's landing, then the wordmark's swell.
std::array<float, kLogoDice + 1> logoMovieBeats();
// The logo's pose `seconds` into the movie: at rest before the first hop and after the swell.
LogoPose logoMoviePose(float seconds);
// Picture `index` (0 to kLogoMoviePictures - 1) of the movie.
Canvas drawLogoMoviePicture(int index);

}  // namespace game::art
