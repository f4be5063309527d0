#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Screen.hpp>
#include <game/art/Art.hpp>
#include <game/board/CameraManager.hpp>
#include <game/board/WideFraming.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/merge/Merger.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/WideLayout.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/Store.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/InGameGUI.hpp>

namespace game {

namespace {

// The path's bend, as a fraction of the way from its start to its end on each axis: the compound
// drops steeply toward the can, as in the portrait arrangement.
constexpr glm::vec2 kTrashBend{0.48f, 0.54f};

// Room kept around a popup's card, in reference pixels, when it is shrunk to fit.
constexpr float kPopupMargin = 40.0f;

void pin(engine::UIAnchor& anchor, engine::UIAnchor::Horizontal horizontal,
         engine::UIAnchor::Vertical vertical, glm::vec2 offset) {
    anchor.horizontal = horizontal;
    anchor.vertical = vertical;
    anchor.offset = offset;
}

// Anchors a root element at the canvas's centre where it stands, kept whole inside the screen
// with a card of `card` reference pixels.
engine::UIAnchor& centreWithin(engine::GameObject& root, glm::vec2 card) {
    auto& anchor = root.addComponent<engine::UIAnchor>();
    anchor.offset = glm::vec2(root.transform().localPosition);
    anchor.fitSize = card + glm::vec2(kPopupMargin);
    return anchor;
}

}  // namespace

void wireWideLayout(WideLayout& layout, const GameHud& hud, const art::Art& art,
                    std::initializer_list<engine::GameObject*> waitingSpot, DiceCompound& compound,
                    ExplodeSkill& bomb) {
    using engine::Ref;
    for (engine::GameObject* object : waitingSpot) {
        layout.waitingSpot.emplace_back(object);
    }
    layout.trashPath = compound.path;
    layout.trashIcon = Ref<engine::GameObject>(hud.trashIcon);
    layout.compound = Ref<DiceCompound>(compound);
    layout.bomb = Ref<ExplodeSkill>(bomb);
    InGameGUI& display = *hud.display;
    layout.canvas = Ref<engine::Canvas>(engine::Canvas::enclosing(display.gameObject()));
    layout.topBar = Ref<engine::UIAnchor>(display.gameObject().getComponent<engine::UIAnchor>());
    // The tool bar is the trash can's parent.
    if (engine::Transform* bar = display.trashButton->transform().parent()) {
        layout.toolBar = Ref<engine::UIAnchor>(bar->gameObject().getComponent<engine::UIAnchor>());
    }
    layout.gameOver =
        Ref<engine::UIAnchor>(centreWithin(hud.gameOver->gameObject(), art.tallCard->size));
    centreWithin(hud.pause->gameObject(), art.wideCard->size);
    centreWithin(hud.settings->gameObject(), art.tallCard->size);
    centreWithin(hud.store->gameObject(), art.storeCard->size);
}

void WideLayout::start() {
    for (const engine::Ref<engine::GameObject>& object : waitingSpot) {
        portrait_.waitingSpot.push_back(object ? object->transform().position() : glm::vec3(0.0f));
    }
    for (const engine::Ref<engine::GameObject>& point : trashPath) {
        portrait_.trashPath.push_back(point ? point->transform().position() : glm::vec3(0.0f));
    }
    if (canvas) {
        portrait_.reference = canvas->referenceResolution;
    }
    const auto keep = [](const engine::Ref<engine::UIAnchor>& anchor, Pin& kept) {
        if (anchor) {
            kept = {anchor->horizontal, anchor->vertical, anchor->offset};
        }
    };
    keep(topBar, portrait_.topBar);
    keep(toolBar, portrait_.toolBar);
    keep(gameOver, portrait_.gameOver);
}

bool WideLayout::settled() const {
    return wide_ ==
           WideFraming::isWide(engine::Screen::width(context()), engine::Screen::height(context()));
}

void WideLayout::update() {
    if (!settled() && atRest()) {
        apply(!wide_);
    }
}

void WideLayout::lateUpdate() {
    if (const engine::Camera* camera = engine::Camera::main()) {
        drawn_ = ScreenView::of(*camera);
    }
}

bool WideLayout::atRest() const {
    const engine::Input& input = engine::Engine::current().input();
    // A release is taken in the frame it happens, where the press began.
    if (input.pointerHeld() || input.pointerDown() || input.pointerUp()) {
        return false;
    }
    if (compound && compound->isBusy()) {
        return false;
    }
    if (Merger::instance && Merger::instance->tokenFlying()) {
        return false;
    }
    // The bomb away from its place is held or flying back.
    if (bomb) {
        const glm::vec3 start = drawn_.toWorld(bomb->skillButtonStartPosition);
        const glm::vec3 at = bomb->transform().position();
        if (glm::distance(glm::vec2(at), glm::vec2(start)) > 1e-3f) {
            return false;
        }
    }
    return true;
}

void WideLayout::apply(bool wide) {
    wide_ = wide;
    using engine::UIAnchor;
    const glm::vec2 spot = wide ? WideFraming::toWorld(kWaitingSpot) : portraitSpot;
    const glm::vec3 step{spot - portraitSpot, 0.0f};
    for (std::size_t i = 0; i < waitingSpot.size() && i < portrait_.waitingSpot.size(); ++i) {
        if (waitingSpot[i]) {
            waitingSpot[i]->transform().setPosition(portrait_.waitingSpot[i] + step);
        }
    }
    if (wide) {
        placeTrashPath({spot, 0.0f});
    } else {
        for (std::size_t i = 0; i < trashPath.size() && i < portrait_.trashPath.size(); ++i) {
            if (trashPath[i]) {
                trashPath[i]->transform().setPosition(portrait_.trashPath[i]);
            }
        }
    }
    // The bomb rests where its place now is, kept in the pixels of the view drawn last, which
    // the camera's refit carries into its new view.
    if (bomb) {
        bomb->skillButtonStartPosition = drawn_.toScreen(bomb->transform().position());
    }
    if (cameraKeeper) {
        cameraKeeper->setFraming(
            wide ? std::optional<CameraManager::Framing>({WideFraming::kArea, WideFraming::kCentre})
                 : std::nullopt);
    }
    if (canvas) {
        canvas->referenceResolution = wide ? WideFraming::kReference : portrait_.reference;
    }
    const auto place = [wide](const engine::Ref<UIAnchor>& anchor, const Pin& kept,
                              glm::vec2 wideOffset) {
        if (!anchor) {
            return;
        }
        if (wide) {
            pin(*anchor, UIAnchor::Horizontal::Center, UIAnchor::Vertical::Middle, wideOffset);
        } else {
            pin(*anchor, kept.horizontal, kept.vertical, kept.offset);
        }
    };
    place(topBar, portrait_.topBar, kTopBar);
    place(toolBar, portrait_.toolBar, kToolBar);
    place(gameOver, portrait_.gameOver, {0.0f, 0.0f});
}

void WideLayout::placeTrashPath(const glm::vec3& spot) {
    if (trashPath.empty()) {
        return;
    }
    // The can's place on the tool bar, carried to where the wide arrangement puts the bar.
    glm::vec2 can = kToolBar;
    if (trashIcon && toolBar) {
        can += glm::vec2(
            toolBar->transform().inverseTransformPoint(trashIcon->transform().position()));
    }
    const glm::vec3 end{WideFraming::toWorld(can), spot.z};
    const glm::vec3 bend = spot + glm::vec3(kTrashBend, 0.0f) * (end - spot);
    const glm::vec3 points[] = {spot, bend, end};
    for (std::size_t i = 0; i < trashPath.size(); ++i) {
        if (trashPath[i]) {
            trashPath[i]->transform().setPosition(points[std::min<std::size_t>(i, 2)]);
        }
    }
}

}  // namespace game
