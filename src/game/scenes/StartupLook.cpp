/*
 * Builds the pieces that the start-up screens put together, each function adding its objects to
 * the scene it is given and returning the one a caller may go on to change. The camera and
 * background stand in the world, while the logo, bar, loading line and cover hang under a parent
 * transform, such as that of the canvas from addCanvas. Nothing is kept between calls, so a screen
 * can take just the pieces it needs and set their drawing order itself.
 */
#include <cstddef>
#include <string>

#include <engine/core/Scene.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/ScreenCover.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/art/Art.hpp>
#include <game/art/LogoArt.hpp>
#include <game/art/Palette.hpp>
#include <game/scenes/StartupLook.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game::StartupLook {

namespace {

using ui::addImage;
using ui::element;

constexpr engine::Color kWhite{1, 1, 1, 1};

// The die sprite, 0.8 world units across, scaled to the logo's die size.
constexpr float kDieScale = art::kLogoDieSize / 0.8f;

// The bar: a rounded track with the filling bar inset in it.
constexpr float kBarY = -260.0f;
constexpr float kTrackWidth = 720.0f;
constexpr float kTrackHeight = 64.0f;
// Taken off at both sides, so the whole bar measures 720 - 20 = 700 by 64 - 20 = 44.
constexpr float kBarInset = 10.0f;
constexpr float kLineY = -360.0f;
constexpr float kLineSize = 52.0f;

}  // namespace

void addCameraAndBackground(engine::Scene& scene, const art::Art& art) {
    engine::GameObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.transform().localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject.tag = "MainCamera";
    cameraObject.addComponent<engine::Camera>().backgroundColor = art::Palette::background;
    engine::GameObject& background = scene.createObject("Background");
    background.transform().localPosition = {0.0f, 0.0f, 5.0f};
    auto& sprite = background.addComponent<engine::SpriteRenderer>();
    sprite.sprite = art.background;
    // A negative order keeps it behind sprites drawn at 0 and up.
    sprite.sortingOrder = -10;
    background.addComponent<engine::ScreenCover>().reach = 2.0f;
}

engine::GameObject& addCanvas(engine::Scene& scene, const char* name) {
    engine::GameObject& canvas = scene.createObject(name);
    canvas.addComponent<engine::Canvas>();
    return canvas;
}

// The dice and the name are children of one object, so moving or scaling that object carries the
// whole logo. `art.diceFaces` needs at least `kLogoDice` entries: Die1 shows entry 0, Die2 entry 1
// and so on.
engine::GameObject& addLogo(engine::Scene& scene, engine::Transform& parent, const art::Art& art,
                            int sortingOrder) {
    engine::GameObject& logo = element(scene, "Logo", parent, {0, art::kLogoAboveMiddle});
    for (int i = 0; i < art::kLogoDice; ++i) {
        const std::string name = "Die" + std::to_string(i + 1);
        engine::GameObject& die =
            element(scene, name.c_str(), logo.transform(), art::logoDieCentre(i));
        die.transform().localScale = {kDieScale, kDieScale, 1.0f};
        addImage(die, art.diceFaces[static_cast<std::size_t>(i)], kWhite, sortingOrder);
    }
    engine::GameObject& name = element(scene, "Name", logo.transform(), art::kLogoWordmarkCentre);
    addImage(name, art.wordmark, kWhite, sortingOrder);
    return logo;
}

// Uses two drawing orders, `sortingOrder` for the track and the next one for the bar, so anything
// meant to lie on top needs `sortingOrder` + 2 or more. `art.button` and `art.topBar` must be set
// and have a size, since both are dereferenced and divided by.
engine::UIImage& addProgressBar(engine::Scene& scene, engine::Transform& parent,
                                const art::Art& art, int sortingOrder, float reach) {
    engine::GameObject& track = element(scene, "Track", parent, {0, kBarY});
    // The pill is 420 x 140 with ends of its full height: scaled to the track's height, its ends
    // stay round while the middle slice is stretched to the track's length.
    const engine::Sprite& pill = *art.button;
    // Three parts of the pill: its round ends and a slice of its straight middle.
    const float scale = kTrackHeight / pill.size.y;
    // Measured in the pill's own units, before scaling. With a 420 x 140 pill the scale is 64 /
    // 140, an end is 70 wide and takes 70 / 420 = 1/6 of the texture, and the middle is 1575 - 140
    // = 1435 wide. The ends then sit at -752.5 and 752.5, touching the middle without a gap.
    const float endWidth = pill.size.y / 2.0f;
    const float endU = endWidth / pill.size.x;
    const float middleWidth = kTrackWidth / scale - 2.0f * endWidth;
    const struct {
        const char* name;
        float u0, u1, width, x;
    } parts[] = {
        {"Left", 0.0f, endU, endWidth, -(middleWidth + endWidth) / 2.0f},
        {"Middle", endU, 1.0f - endU, middleWidth, 0.0f},
        {"Right", 1.0f - endU, 1.0f, endWidth, (middleWidth + endWidth) / 2.0f},
    };
    // Only the pieces carry the pill's scale; the bar is a child of the track itself and is sized
    // in reference pixels.
    engine::GameObject& pieces = element(scene, "Pieces", track.transform(), {0, 0});
    pieces.transform().localScale = {scale, scale, 1.0f};
    for (const auto& part : parts) {
        engine::GameObject& piece = element(scene, part.name, pieces.transform(), {part.x, 0});
        addImage(piece, art.slice(art.button, part.u0, part.u1, {part.width, pill.size.y}),
                 art::Palette::boardPanel, sortingOrder);
    }

    // A bar that reaches part of the track is the left part of the whole bar, moved so that its
    // left end stays where the whole bar's is.
    const engine::SpriteRef& whole = art.topBar;
    const engine::SpriteRef sprite =
        reach < 1.0f ? art.slice(whole, 0.0f, reach, {reach * whole->size.x, whole->size.y})
                     : whole;
    // Taken from the whole sprite even for a slice, so a reach of 0.25 gives a bar 0.25 * 700 =
    // 175 long.
    const float scaleX = (kTrackWidth - 2 * kBarInset) / whole->size.x;
    // The distance between the two left ends, each lying pivot times width left of its origin.
    // With centred pivots and a reach of 0.25 it is (0.125 - 0.5) * 700 = -262.5, which puts the
    // left end at -262.5 - 87.5 = -350, as on the whole bar.
    const float shiftX =
        (sprite->pivot.x * sprite->size.x - whole->pivot.x * whole->size.x) * scaleX;
    engine::GameObject& bar = element(scene, "Bar", track.transform(), {shiftX, 0});
    bar.transform().localScale = {scaleX, (kTrackHeight - 2 * kBarInset) / whole->size.y, 1.0f};
    engine::UIImage& image = addImage(bar, sprite, art::Palette::accent, sortingOrder + 1);
    image.fillMethod = engine::UIImage::FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    return image;
}

engine::TextRenderer& addLoadingLine(engine::Transform& parent, int sortingOrder) {
    // The text is looked up once, when the line is built.
    engine::TextRenderer& line =
        engine::createText(parent, "LoadingText", LanguageHelper::GetString("loading", "Loading…"),
                           kLineSize, art::Palette::textSoft);
    line.transform().localPosition = {0.0f, kLineY, 0.0f};
    line.sortingOrder = sortingOrder;
    return line;
}

// Same sprite and reach as the world background, but drawn as an interface image at the caller's
// order, so it can lie over other elements.
engine::UIImage& addScreenCover(engine::Scene& scene, engine::Transform& parent,
                                const art::Art& art, const char* name, int sortingOrder) {
    engine::GameObject& cover = element(scene, name, parent, {0, 0});
    engine::UIImage& image = addImage(cover, art.background, kWhite, sortingOrder);
    cover.addComponent<engine::ScreenCover>().reach = 2.0f;
    return image;
}

}  // namespace game::StartupLook
