// The camera fit as plain rules: the orthographic size (half the visible height, in world units)
// for a screen of the given pixel size.
#pragma once

#include <glm/vec2.hpp>

#include <engine/render/Screen.hpp>

namespace game::CameraFit {

// Fits a width when the scene starts: on a portrait screen the width just fills the screen's
// width; on a landscape screen the visible height equals the width.
float fitWidth(float width, int pixelWidth, int pixelHeight);
// Shows a world area (width, height) whole and centred inside a part of the screen (its safe
// area), as the interface canvas fits its reference layout there: the area fills that part's
// width or its height, whichever is tighter.
struct Placement {
    float orthographicSize = 1.0f;
    // Where the camera stands from the area's centre, in world units (zero when the part is
    // centred on the screen).
    glm::vec2 shift{0.0f};
};
Placement showWholeInside(glm::vec2 area, glm::vec2 screen, const engine::Screen::PixelRect& part);

}  // namespace game::CameraFit
