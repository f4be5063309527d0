/*
 * Builds a hidden toast under one root object and marks that root to outlive scene changes. The
 * root carries the canvas and the components, while the toast's pieces hang below it from a place
 * anchored to the bottom edge. References to those pieces are handed to the view, which the caller
 * gets back.
 */
#include <engine/core/Scene.hpp>
#include <engine/core/SceneManager.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIAnchor.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/scenes/PersistentServices.hpp>
#include <game/scenes/WideCanvas.hpp>
#include <game/services/ScreenCapt.hpp>
#include <game/services/ToastView.hpp>

namespace game {

namespace {

// Over every screen of every scene.
constexpr int kToastOrder = 200;
// Above the bar of tools under the board.
constexpr float kToastAboveBottom = 380;

// Caps and middle get the same tint and order here, so that together they read as one backing.
engine::UIImage& image(engine::Scene& scene, engine::Transform& parent, const char* name,
                       const engine::SpriteRef& sprite, int order) {
    engine::GameObject& object = scene.createObject(name, &parent);
    auto& picture = object.addComponent<engine::UIImage>();
    picture.sprite = sprite;
    picture.color = art::Palette::toastBack;
    picture.sortingOrder = order;
    return picture;
}

}  // namespace

// Needs an active scene to build in. Nothing here looks for an earlier set, so a second call would
// make another.
ToastView& createPersistentServices(engine::SceneManager& scenes, const art::Art& art) {
    engine::Scene& scene = scenes.active();
    engine::GameObject& root = scene.createObject("PersistentServices");
    root.addComponent<ScreenCapt>();
    root.addComponent<engine::Canvas>();
    root.addComponent<WideCanvas>();

    engine::GameObject& anchorObject = scene.createObject("ToastPlace", &root.transform());
    auto& anchor = anchorObject.addComponent<engine::UIAnchor>();
    anchor.vertical = engine::UIAnchor::Vertical::Bottom;
    anchor.offset = {0.0f, kToastAboveBottom};
    engine::GameObject& label = scene.createObject("Toast", &anchorObject.transform());
    auto& group = label.addComponent<engine::CanvasGroup>();
    // Lets presses through to whatever lies under the toast.
    group.blocksRaycasts = false;
    engine::UIImage& left =
        image(scene, label.transform(), "LeftCap", art.toastCapLeft, kToastOrder);
    engine::UIImage& middle = image(scene, label.transform(), "Middle", art.dimmer, kToastOrder);
    engine::UIImage& right =
        image(scene, label.transform(), "RightCap", art.toastCapRight, kToastOrder);
    engine::TextRenderer& text =
        engine::createText(label.transform(), "Text", "", 46, art::Palette::toastText);
    text.transform().localPosition = {0.0f, -4.0f, 0.0f};
    // 201 against the backing's 200, so that the words are drawn over it.
    text.sortingOrder = kToastOrder + 1;

    // On the root, not the label, so that switching the label off leaves the view's own object
    // active.
    auto& view = root.addComponent<ToastView>();
    view.label = engine::Ref<engine::GameObject>(label);
    view.group = engine::Ref<engine::CanvasGroup>(group);
    view.text = engine::Ref<engine::TextRenderer>(text);
    view.leftCap = engine::Ref<engine::UIImage>(left);
    view.middle = engine::Ref<engine::UIImage>(middle);
    view.rightCap = engine::Ref<engine::UIImage>(right);
    label.setActive(false);
    // Every object made above descends from the root, so keeping it keeps the whole toast.
    scenes.dontDestroyOnLoad(root);
    return view;
}

}  // namespace game
