// The root of a screen-space layout designed on a reference resolution (1080 × 1920 by default).
// Its children are placed in reference pixels, with the origin at the centre of the reference
// rectangle and y up, and drawn by RenderSpace::Screen renderers (sprite and text sizes in
// reference pixels). The canvas scales that layout uniformly to fit the screen and centres it:
// scale = min(screenW / refW, screenH / refH), so the whole reference rectangle is always
// visible, and a screen of another aspect shows more of reference space to the sides or above
// and below (the visible rectangle; UIAnchor pins elements to its edges).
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

    // Screen pixels per reference pixel for the current screen size of the canvas's engine.
    float scaleFactor() const;
    // A screen pixel (origin bottom-left) to reference pixels (origin at the layout's centre),
    // and back, for the current screen size.
    glm::vec2 screenToCanvas(glm::vec2 pixel) const;
    glm::vec2 canvasToScreen(glm::vec2 point) const;
    // The part of reference space the screen shows, centred on the origin (z size 0). It is the
    // reference rectangle on a screen of the reference aspect, wider on a wider screen and
    // taller on a taller one.
    Bounds visibleRect() const;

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
