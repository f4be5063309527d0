#include <functional>
#include <optional>

#include <engine/audio/AudioSource.hpp>
#include <engine/core/Scene.hpp>
#include <engine/physics/BoxCollider2D.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/ScreenCover.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/board/CameraManager.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/board/GridRowsContainer.hpp>
#include <game/board/GridSpawner.hpp>
#include <game/board/GridTile.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/DiceCompoundSpawner.hpp>
#include <game/compound/KeyboardPlay.hpp>
#include <game/compound/SwitchRotationEffect.hpp>
#include <game/compound/WaitingPairLook.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/merge/BurstEffect.hpp>
#include <game/merge/Merger.hpp>
#include <game/progress/SavedGameKeeper.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/GameScene.hpp>
#include <game/scenes/GameSettings.hpp>
#include <game/scenes/LoadingOverlay.hpp>
#include <game/scenes/WideLayout.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/MaskLayerController.hpp>
#include <game/screens/PauseTriggers.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/Store.hpp>
#include <game/screens/TutorialGUI.hpp>
#include <game/services/IOSNativeShare.hpp>
#include <game/services/InitScript.hpp>
#include <game/services/RankManager.hpp>
#include <game/services/RateManager.hpp>
#include <game/services/ScreenshotHandler.hpp>
#include <game/services/ShareManager.hpp>
#include <game/services/SocialNetworksManager.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/Hammer.hpp>
#include <game/tools/HammerOverlay.hpp>
#include <game/tools/InGameGUI.hpp>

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

// An action that calls `op` on `target` while it lives.
template <class T>
std::function<void()> call(Ref<T> target, void (T::*op)()) {
    return [target, op] {
        if (target) {
            (*target.*op)();
        }
    };
}

engine::GameObject& createAt(engine::Scene& scene, const char* name, glm::vec3 position,
                             engine::Transform* parent = nullptr) {
    engine::GameObject& object = scene.createObject(name, parent);
    object.transform().localPosition = position;
    return object;
}

}  // namespace

void buildGameScene(engine::Scene& scene, const art::Art& art, const GameSettings& settings,
                    const GameSceneStart& start) {
    using namespace GameLayout;

    // [SECTION] camera and background
    engine::GameObject& cameraObject = createAt(scene, "Main Camera", {0.0f, kCameraY, -10.0f});
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.backgroundColor = art::Palette::background;
    // Before the camera's keeper: a change of arrangement is fitted in the same frame.
    auto& wideLayout = cameraObject.addComponent<WideLayout>();
    auto& cameraKeeper = cameraObject.addComponent<CameraManager>();

    // The camera shows the gradient's middle half, on a window of any shape.
    engine::GameObject& background = createAt(scene, "Background", {0.0f, kCameraY, 5.0f});
    addSprite(background, art.background, -10);
    background.addComponent<engine::ScreenCover>().reach = 2.0f;

    // [SECTION] controllers
    engine::GameObject& controller = scene.createObject("GameManager");
    auto& manager = controller.addComponent<GameManager>();
    auto& gridSpawner = controller.addComponent<GridSpawner>();
    controller.addComponent<GridMap>();
    auto& range = controller.addComponent<DicePointHandler>();
    range.debugmode = false;
    auto& score = controller.addComponent<ScoreHandler>();
    auto& merger = controller.addComponent<Merger>();
    auto& keeper = controller.addComponent<SavedGameKeeper>();
    keeper.resumeAllowed = start.resume;
    manager.firstDaily = start.daily;

    // The online hooks and the addresses behind the links.
    engine::GameObject& services = scene.createObject("Services");
    services.addComponent<RankManager>();
    services.addComponent<InitScript>();
    auto& rating = services.addComponent<RateManager>();
    rating.androidAppStoreUrl = settings.links.androidAppStoreUrl;
    rating.iOSAppStoreUrl = settings.links.iOSAppStoreUrl;
    auto& social = services.addComponent<SocialNetworksManager>();
    social.TwitterUrl = settings.links.TwitterUrl;
    social.FacebookUrl = settings.links.FacebookUrl;
    social.contactUsURL = settings.links.contactUsURL;
    auto& sharing = services.addComponent<ShareManager>();
    sharing.feedbackMail = settings.links.feedbackMail;
    auto& nativeShare = services.addComponent<IOSNativeShare>();
    services.addComponent<ScreenshotHandler>();

    engine::GameObject& sound = scene.createObject("SoundManager");
    auto& sounds = sound.addComponent<SoundManager>();
    sounds.SFx = art.soundEffects;
    engine::GameObject& player = scene.createObject("APlayer", &sound.transform());
    sounds.APlayer = Ref<engine::AudioSource>(player.addComponent<engine::AudioSource>());
    player.setActive(false);

    // [SECTION] the board
    engine::GameObject& board = scene.createObject("GridRowsContainer");
    auto& rows = board.addComponent<GridRowsContainer>();

    engine::GameObject& firstTile = createAt(scene, "FirstTile", {kFirstTileX, kFirstTileY, 0.0f});
    auto& tile = firstTile.addComponent<GridTile>();
    addSprite(firstTile, art.tile, 1);
    firstTile.addComponent<engine::BoxCollider2D>().size = {kTileSpacing, kTileSpacing};

    // Placed one unit low: the controller lifts the frame by one unit when it sizes it.
    engine::GameObject& frame = createAt(scene, "BoardFrame", {0.0f, -1.0f, 0.0f});
    addSprite(frame, art.boardFrame, 0);
    engine::GameObject& shadow =
        createAt(scene, "Shadow", {0.0f, -0.012f, 0.1f}, &frame.transform());
    shadow.transform().localScale = {1.1f, 1.1f, 1.0f};
    // A ring of strips around the board: nothing is drawn under the opaque board.
    for (const engine::SpriteRef& strip : art.boardShadow) {
        addSprite(scene.createObject(strip->name.c_str(), &shadow.transform()), strip, -1);
    }

    // [SECTION] the compound at its spawn spot
    const glm::vec3 spot{0.0f, kSpawnSpotY, 0.0f};
    engine::GameObject& pad = createAt(scene, "SpawnSpot", spot + glm::vec3(0, 0, 0.2f));
    addSprite(pad, art.spawnSpot, -1);
    engine::GameObject& indicator =
        createAt(scene, "RotateIndicator", spot + glm::vec3(0, 0, 0.1f));
    auto& indicatorSprite = addSprite(indicator, art.rotateIndicator, 0);
    indicator.addComponent<SwitchRotationEffect>();

    engine::GameObject& anchor = createAt(scene, "CompoundAnchor", spot);
    engine::GameObject& holder = createAt(scene, "CompoundHolder", spot);
    engine::GameObject& compoundObject = scene.createObject("DiceCompound", &holder.transform());
    engine::GameObject& left =
        createAt(scene, "LeftDiceSpot", spot - glm::vec3(kTileSpacing / 2, 0, 0));
    engine::GameObject& right =
        createAt(scene, "RightDiceSpot", spot + glm::vec3(kTileSpacing / 2, 0, 0));
    engine::GameObject& center = createAt(scene, "CenterDiceSpot", spot);

    engine::GameObject& spawnerObject = scene.createObject("DiceCompoundSpawner");
    auto& spawner = spawnerObject.addComponent<DiceCompoundSpawner>();
    spawner.leftDiceSpot = Ref<engine::GameObject>(left);
    spawner.rightDiceSpot = Ref<engine::GameObject>(right);
    spawner.centerDiceSpot = Ref<engine::GameObject>(center);
    spawner.compound = Ref<engine::GameObject>(compoundObject);
    spawner.rotatingSwitch = Ref<engine::SpriteRenderer>(indicatorSprite);

    // A burst template for sliding dice and the fly-out.
    engine::GameObject& burst = scene.createObject("Particle");
    addSprite(burst, art.particle, 2);
    burst.addComponent<BurstEffect>();
    burst.setActive(false);

    // [SECTION] the bomb's place
    engine::GameObject& bombPlace = createAt(scene, "Skill", {kBombPlaceX, kSpawnSpotY, 0.0f});
    // The pad is the place's first child; the bomb token, attached when a charge is earned, the
    // second (hammer mode hides it).
    engine::GameObject& bombPad =
        createAt(scene, "Pad", {0.0f, 0.0f, 0.1f}, &bombPlace.transform());
    // The tray's picture, 0.99 x 0.9 units.
    bombPad.transform().localScale = {0.99f / art.spawnSpot->size.x, 0.9f / art.spawnSpot->size.y,
                                      1.0f};
    addSprite(bombPad, art.spawnSpot, -1);
    engine::GameObject& tokenEnd =
        createAt(scene, "TokenPathEnd", {kBombPlaceX, kSpawnSpotY, 0.0f});
    engine::GameObject& tokenStart = createAt(scene, "TokenPathStart", {0.0f, 0.0f, 0.0f});
    merger.skillPosition = Ref<engine::GameObject>(bombPlace);
    merger.particle = Ref<engine::GameObject>(burst);
    merger.path = {Ref<engine::GameObject>(tokenStart), Ref<engine::GameObject>(tokenEnd)};
    merger.calloutLook = {art::Palette::textStrong, art::Palette::accent};

    // Created after the controller so that its start (which reads the camera fit) runs after the
    // controller's, and before the first game starts.
    auto& compound = compoundObject.addComponent<DiceCompound>();
    compound.test = Ref<engine::GameObject>(anchor);
    compoundObject.addComponent<WaitingPairLook>().compound = Ref<DiceCompound>(compound);
    compound.explodeEffect = Ref<engine::GameObject>(burst);
    // Where a dragged compound would land: over the tiles (order 1, depth 0), under the placed
    // dice (nearer, at the drop depth) and the dragged ones (order 2).
    for (engine::Ref<engine::GameObject>& target : compound.dropTargets) {
        engine::GameObject& mark = createAt(scene, "DropTarget", {0.0f, 0.0f, -0.005f});
        addSprite(mark, art.dropTarget, 1);
        mark.setActive(false);
        target = Ref<engine::GameObject>(mark);
    }

    // The keyboard's cursor glows over the placed dice, under the lifted ones.
    engine::GameObject& keyboard = scene.createObject("KeyboardPlay");
    auto& keys = keyboard.addComponent<KeyboardPlay>();
    keys.compound = Ref<DiceCompound>(compound);
    for (engine::Ref<engine::GameObject>* frameOf : {&keys.highlight, &keys.pairHighlight}) {
        engine::GameObject& cursor = createAt(scene, "TileCursor", {0.0f, 0.0f, -0.5f});
        addSprite(cursor, art.tileCursor, 2);
        cursor.setActive(false);
        *frameOf = Ref<engine::GameObject>(cursor);
    }

    // [SECTION] display and popup
    const GameHud hud = buildGameHud(scene, art);
    engine::GameObject& badge =
        createAt(scene, "SkillCount", {kBombPlaceX + 0.42f, kSpawnSpotY + 0.42f, -0.5f});
    auto& badgeText = badge.addComponent<engine::TextRenderer>();
    badgeText.size = 0.26f;
    badgeText.color = {1.0f, 1.0f, 1.0f, 1.0f};
    badgeText.sortingOrder = 6;
    // The count sits on a red badge; both show and hide together. The badge sprite is drawn for
    // the screen (56 reference pixels): scaled here to half a world unit.
    engine::GameObject& badgeBack =
        createAt(scene, "Badge", {0.0f, 0.0f, 0.01f}, &badge.transform());
    badgeBack.transform().localScale = glm::vec3(0.5f / 56.0f);
    addSprite(badgeBack, art.badge, 5);
    hud.display->skillCount = Ref<engine::TextRenderer>(badgeText);
    compound.trashButton = hud.display->trashButton;
    compound.dustbin = Ref<engine::GameObject>(hud.trashIcon);
    hud.settings->gamePageUrl = settings.links.gamePageUrl;
    // The fly-out into the trash can: from the spawn spot down to the left, where the can is.
    for (const glm::vec3 point :
         {spot, glm::vec3(-0.6f, -3.9f, 0.0f), glm::vec3(-1.25f, -4.5f, 0.0f)}) {
        compound.path.emplace_back(createAt(scene, "TrashPath", point));
    }

    // The tool modes dim the world between the board (sorting order 1) and the lifted dice (3):
    // the bomb the whole world, hammer mode the board alone, around which the display's hammer
    // layer dims everything else, the display included, in the same colour.
    const float dimmerSide = art.dimmer->size.x;
    engine::GameObject& bombMask = createAt(scene, "BombMask", {0.0f, kCameraY, -1.0f});
    addSprite(bombMask, art.dimmer, 2).color = art::Palette::toolDim;
    bombMask.addComponent<engine::ScreenCover>();
    bombMask.setActive(false);
    const engine::Bounds hammerOpening = BoardLayout::box(0.0f);
    engine::GameObject& boardMask = createAt(scene, "HammerBoardMask", hammerOpening.center);
    boardMask.transform().localScale = {hammerOpening.size.x / dimmerSide,
                                        hammerOpening.size.y / dimmerSide, 1.0f};
    addSprite(boardMask, art.dimmer, 2).color = art::Palette::toolDim;
    boardMask.setActive(false);
    hud.hammerOverlay->boardMask = Ref<engine::GameObject>(boardMask);
    hud.hammerOverlay->board = hammerOpening;

    // The bomb: the place itself is dragged; the row under it glows.
    auto& bomb = bombPlace.addComponent<ExplodeSkill>();
    bomb.maskLayer = Ref<engine::GameObject>(bombMask);
    // The board with half a tile around it.
    bomb.boardBox = BoardLayout::box(kTileSpacing / 2);
    engine::GameObject& glow = createAt(scene, "RowGlow", {0.0f, 0.0f, -0.5f});
    addSprite(glow, art.rowHighlight, 4);
    glow.setActive(false);
    bomb.rowGlow = Ref<engine::GameObject>(glow);
    engine::GameObject& blast = scene.createObject("Explosion");
    addSprite(blast, art.particle, 4);
    blast.addComponent<engine::ClipAnimation>().clips["explode"] = {
        0.5, [](engine::GameObject& object, float t) {
            object.transform().localScale = glm::vec3(1.0f + 2.5f * t);
            if (auto* sprite = object.getComponent<engine::SpriteRenderer>()) {
                sprite->color.a = 1.0f - t;
            }
        }};
    blast.setActive(false);
    bomb.explosion = Ref<engine::GameObject>(blast);
    bomb.cup = Ref<engine::UIImage>(hud.cup);
    bomb.coins = Ref<engine::UIImage>(hud.coin);
    bomb.ScoreBG = Ref<engine::UIImage>(hud.topBar);
    bomb.trashImageCoins = Ref<engine::UIImage>(hud.trashCoin);
    bomb.hammerImageCoins = Ref<engine::UIImage>(hud.hammerCoin);
    bomb.cupText = hud.display->highScoreText;
    bomb.coinText = hud.display->coinsText;
    bomb.scoreText = hud.display->scoreText;
    bomb.trashText = hud.display->trashPrice;
    bomb.HammerText = hud.display->hammerText;
    bomb.skillCountText = hud.display->skillCount;
    bomb.pauseButton = hud.display->pauseButton;

    manager.cam = Ref<engine::Camera>(camera);
    manager.lineFream = Ref<engine::GameObject>(frame);
    manager.gridSpawner = Ref<GridSpawner>(gridSpawner);
    manager.gridRowsContainer = Ref<GridRowsContainer>(rows);
    manager.firstGridTile = Ref<GridTile>(tile);
    hud.gameOver->nativeShare = Ref<IOSNativeShare>(nativeShare);

    if (start.loadingOverlay) {
        buildLoadingOverlay(scene, art);
        hud.display->gameObject().setActive(false);  // shown when the overlay starts the game
    }
    // Created last, so that its start (which starts the loading overlay, or the first game at
    // once) runs after every other component's start: the board built, the camera fitted, the
    // compound at its spot.
    GUIManager& screens = addScreenManager(scene, hud);

    // [SECTION] links from lower layers to the components above them
    const Ref<DiceCompound> held(compound);
    const Ref<DiceCompoundSpawner> next(spawner);
    const Ref<InGameGUI> display(hud.display);
    manager.compoundLink = {
        .spawnDices =
            [next](int type) {
                if (next) {
                    next->SpawnDices(type);
                }
            },
        .stopDrop = call(held, &DiceCompound::StopDrop),
        .respawn =
            [held](int type) {
                if (held) {
                    held->RespawnDiceCompound(type);
                }
            },
        .respawnDrawn =
            [held](int type, const rules::Events& drawn) {
                if (held) {
                    held->RespawnDiceCompound(type, drawn);
                }
            },
        .holds = [held](const Dice& die) { return held && held->holds(die); },
        .waiting = [held] { return held ? held->rulesCompound() : rules::Compound{}; },
    };
    const Ref<SavedGameKeeper> kept(keeper);
    const Ref<GUIManager> screenManager(screens);
    manager.flow = {
        .refreshDisplay = call(display, &InGameGUI::RefreshAll),
        .lastHighScore =
            [display] {
                return display ? std::optional<int>(display->lastHighScore) : std::nullopt;
            },
        .resumeKeptGame = [kept] { return kept && kept->resume(); },
        .gameStarted = call(kept, &SavedGameKeeper::gameStarted),
        .gameEnded =
            [kept](bool personalBest) {
                if (kept) {
                    kept->gameEnded(personalBest);
                }
            },
        .dailyStarted = call(kept, &SavedGameKeeper::setAsideForDaily),
        .dailyEnded = call(kept, &SavedGameKeeper::returnFromDaily),
        .resumeDaily = call(kept, &SavedGameKeeper::resumeDaily),
        .tutorialDue =
            [screenManager] {
                return screenManager && screenManager->tutorialGUI &&
                       !screenManager->tutorialGUI->tutorialShown();
            },
        .openTutorial =
            [screenManager] {
                if (!screenManager || !screenManager->tutorialGUI) {
                    return;
                }
                screenManager->tutorialGUI->Activate();
                if (screenManager->maskGUI) {
                    screenManager->maskGUI->Activite();
                }
            },
    };
    manager.gameOver = Ref<GameOver>(hud.gameOver);
    const Ref<ExplodeSkill> bombRef(bomb);
    cameraKeeper.refitKeepers = {
        [held](const ScreenView& before) {
            if (held) {
                held->onScreenRefit(before);
            }
        },
        [bombRef](const ScreenView& before) {
            if (bombRef) {
                bombRef->onScreenRefit(before);
            }
        },
    };
    wireWideLayout(
        wideLayout, hud, art,
        {&pad, &indicator, &anchor, &holder, &left, &right, &center, &bombPlace, &tokenEnd, &badge},
        compound, bomb);
    wideLayout.cameraKeeper = Ref<CameraManager>(cameraKeeper);
    wideLayout.portraitSpot = glm::vec2(spot);

    score.onScoreChanged = call(display, &InGameGUI::RefreshScore);
    score.onHighScoreChanged = call(display, &InGameGUI::RefreshHighScore);
    score.onCoinsChanged = call(display, &InGameGUI::RefreshCoins);
    merger.onBombsChanged = call(display, &InGameGUI::RefreshSkillCount);
    keys.boardInPlay = [] { return boardInPlay(); };
    keys.hammerMode = [display] { return display && display->useHammer; };
    bomb.explainBomb = call(screenManager, &GUIManager::ShowExplodeSkill);
    hud.display->openStore = call(Ref<Store>(hud.store), &Store::OpenStore);

    // After the screen manager: the hammer's pick takes the press that ends hammer mode only once
    // every other component of the scene has seen it as a press under the pause.
    auto& hammer = controller.addComponent<Hammer>();
    hud.display->cancelHammer->onClick.push_back(call(Ref<Hammer>(hammer), &Hammer::cancel));
}

}  // namespace game
