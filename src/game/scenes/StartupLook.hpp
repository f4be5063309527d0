// What the start-up screens (the splash, the loading screen and the loading overlay, and the
// notice shown in place of the game) share: the warm background, the logo (a row of dice over
// the game's name), the progress bar on its track and the "loading" line, laid out in reference
// pixels of the 1080 x 1920 canvas.
#pragma once

namespace engine {
class GameObject;
class Scene;
class TextRenderer;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

namespace art {
class Art;
}

namespace StartupLook {

// The camera, with the game's background colour and gradient, for a scene of its own.
void addCameraAndBackground(engine::Scene& scene, const art::Art& art);
// A root object with a canvas over the whole screen.
engine::GameObject& addCanvas(engine::Scene& scene, const char* name);
// The logo under `parent`, drawn from `sortingOrder` up; returns its object.
engine::GameObject& addLogo(engine::Scene& scene, engine::Transform& parent, const art::Art& art,
                            int sortingOrder);
// How far along the track the loading screen's bar reaches when it is full. The loading overlay's
// bar starts there and fills the rest, so that the two read as one bar moving forward from the
// loading screen to the board. A quarter: at their speeds both move the same length a second
// where one hands over to the other.
inline constexpr float kLoadingScreenReach = 0.25f;

// The progress bar under `parent`: the track, and on an object of its own over it the bar, an
// image filled from the left, empty. Full, the bar covers `reach` of the track from its left end,
// drawn exactly as that much of a whole bar. Returns the bar.
engine::UIImage& addProgressBar(engine::Scene& scene, engine::Transform& parent,
                                const art::Art& art, int sortingOrder, float reach = 1.0f);
// The translated "loading" line under the bar.
engine::TextRenderer& addLoadingLine(engine::Transform& parent, int sortingOrder);
// A full-screen image of the start-up scenes' background, on screens of any shape.
engine::UIImage& addScreenCover(engine::Scene& scene, engine::Transform& parent,
                                const art::Art& art, const char* name, int sortingOrder);

}  // namespace StartupLook

}  // namespace game
