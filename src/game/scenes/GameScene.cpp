#include <engine/core/Scene.hpp>
#include <engine/physics/BoxCollider2D.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/board/CameraManager.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/board/GridRowsContainer.hpp>
#include <game/board/GridSpawner.hpp>
#include <game/board/GridTile.hpp>
#include <game/dice/DiceCompound.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/scenes/GameScene.hpp>

namespace game {

using engine::Ref;

namespace {

engine::SpriteRenderer& addSprite(engine::GameObject& object, const engine::SpriteRef& sprite,
                                  int sortingOrder) {
    auto& renderer = object.addComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

}  // namespace

void buildGameScene(engine::Scene& scene, const art::Art& art) {
    using namespace GameLayout;

    engine::GameObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0.0f, kCameraY, -10.0f};
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.backgroundColor = art::Palette::background;
    cameraObject.addComponent<CameraManager>();

    engine::GameObject& background = scene.createObject("Background");
    background.transform().localPosition = {0.0f, kCameraY, 5.0f};
    background.transform().localScale = {40.0f, 20.0f, 1.0f};
    addSprite(background, art.background, -10);

    engine::GameObject& controller = scene.createObject("GameManager");
    auto& manager = controller.addComponent<GameManager>();
    auto& spawner = controller.addComponent<GridSpawner>();
    controller.addComponent<GridMap>();
    auto& range = controller.addComponent<DicePointHandler>();
    range.debugmode = false;

    engine::GameObject& board = scene.createObject("GridRowsContainer");
    auto& rows = board.addComponent<GridRowsContainer>();

    engine::GameObject& firstTile = scene.createObject("FirstTile");
    firstTile.transform().localPosition = {kFirstTileX, kFirstTileY, 0.0f};
    auto& tile = firstTile.addComponent<GridTile>();
    addSprite(firstTile, art.tile, 1);
    firstTile.addComponent<engine::BoxCollider2D>().size = {kTileSpacing, kTileSpacing};

    // Placed one unit low: the controller lifts the frame by one unit when it sizes it.
    engine::GameObject& frame = scene.createObject("LineFream");
    frame.transform().localPosition = {0.0f, -1.0f, 0.0f};
    addSprite(frame, art.boardFrame, 0);
    engine::GameObject& shadow = scene.createObject("Shadow", &frame.transform());
    shadow.transform().localPosition = {0.0f, -0.012f, 0.1f};
    shadow.transform().localScale = {1.1f, 1.1f, 1.0f};
    addSprite(shadow, art.boardShadow, -1);

    engine::GameObject& compound = scene.createObject("DiceCompound");
    compound.transform().localPosition = {0.0f, kSpawnSpotY, 0.0f};
    compound.addComponent<DiceCompound>();

    manager.cam = Ref<engine::Camera>(camera);
    manager.lineFream = Ref<engine::GameObject>(frame);
    manager.gridSpawner = Ref<GridSpawner>(spawner);
    manager.gridRowsContainer = Ref<GridRowsContainer>(rows);
    manager.firstGridTile = Ref<GridTile>(tile);
}

}  // namespace game
