// The camera fit as plain rules: the orthographic size (half the visible height, in world units)
// for a screen of the given pixel size.
#pragma once

#include <glm/vec2.hpp>

namespace game::CameraFit {

// Fits a width when the scene starts: on a portrait screen the width just fills the screen's
// width; on a landscape screen the visible height equals the width.
float fitWidth(float width, int pixelWidth, int pixelHeight);
// Shows a world area (width, height) whole and centred, as the interface canvas shows its
// reference layout: the area fills the screen's width or its height, whichever is tighter.
float showWhole(glm::vec2 area, int pixelWidth, int pixelHeight);

}  // namespace game::CameraFit
