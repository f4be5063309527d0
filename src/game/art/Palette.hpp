// The game's colours: a warm light background, the board panel and its cells.
#pragma once

#include <engine/math/Color.hpp>

namespace game::art::Palette {

inline constexpr engine::Color background = engine::Color::rgb(247, 240, 229);
inline constexpr engine::Color backgroundTop = engine::Color::rgb(250, 245, 236);
inline constexpr engine::Color backgroundBottom = engine::Color::rgb(240, 228, 211);
inline constexpr engine::Color boardPanel = engine::Color::rgb(222, 205, 182);
inline constexpr engine::Color boardCell = engine::Color::rgb(238, 227, 211);
inline constexpr engine::Color boardCellShade = engine::Color::rgb(230, 216, 197);
inline constexpr engine::Color shadow = engine::Color::rgb(120, 90, 60, 0.28f);

}  // namespace game::art::Palette
