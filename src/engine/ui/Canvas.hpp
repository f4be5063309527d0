// The root of a screen-space layout designed on a reference resolution (1080 × 1920 by default).
// Its children are placed in reference pixels, with the origin at the centre of the reference
// rectangle and y up, and drawn by RenderSpace::Screen renderers (sprite and text sizes in
// reference pixels). The canvas scales that layout uniformly to fit the screen's safe area (the
// screen less its insets, Screen::safeArea) and centres it there:
// scale = min(safeW / refW, safeH / refH), so the whole reference rectangle is always visible
// and clear of a notch or a home bar, and a safe area of another aspect shows more of reference
// space to the sides or above and below (the safe rectangle; UIAnchor pins elements to its
// edges). The screen beyond the safe area is the rest of the visible rectangle, which the
// backgrounds and dimming layers cover (ScreenCover).
//
// The layout is applied when the canvas is enabled and again in every lateUpdate(): after the
// frame's updates, routines and tweens and just before drawing, so what is drawn fits this
// frame's screen, and the buttons' hit tests in the next frame's update() use the layout the
// player saw. Applying it sets the canvas object's position and scale, then positions every
// enabled UIAnchor below it (parents before children).
#pragma once

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>
#include <engine/math/Bounds.hpp>

namespace engine {

class GameObject;

class Canvas : public ComponentOf<Canvas> {
  public:
    // Every canvas is listed from construction to destruction: the canvases are few, so finding
    // the one above an object compares against them instead of searching each object's components.
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    glm::vec2 referenceResolution{1080.0f, 1920.0f};

    // Screen pixels per reference pixel for the current screen of the canvas's engine.
    float scaleFactor() const;
    // A screen pixel (origin bottom-left) to reference pixels (origin at the layout's centre),
    // and back, for the current screen.
    glm::vec2 screenToCanvas(glm::vec2 pixel) const;
    glm::vec2 canvasToScreen(glm::vec2 point) const;
    // The part of reference space the whole screen shows (z size 0); centred on the origin
    // unless the insets are uneven. It is the reference rectangle on a screen of the reference
    // aspect without insets, wider on a wider screen and taller on a taller one.
    Bounds visibleRect() const;
    // The part of it inside the screen's safe area, centred on the origin; the same as
    // visibleRect() without insets.
    Bounds safeRect() const;

    // Fits the canvas to the current screen and positions its anchored elements. The canvas's
    // object is a root object; its rotation is left as it is.
    void applyLayout();

    // The nearest enabled canvas on the object or above it, or null.
    static Canvas* enclosing(const GameObject& object);

    void onEnable() override;
    void lateUpdate() override;

  private:
    void layoutAnchors() const;
};

}  // namespace engine
