#include <engine/core/GameObject.hpp>
#include <game/board/GameManager.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/Store.hpp>
#include <game/services/AdmobManager.hpp>
#include <game/services/IOSNativeShare.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <game/shared/NumberText.hpp>

namespace game {

void GameOver::awake() {
    Instance.claim(this);
    if (restart) {
        restart->onClick.push_back([self = engine::Ref<GameOver>(this)] {
            if (self) {
                self->hide();
            }
        });
    }
    if (store) {
        store->onClick.push_back([] {
            if (Store::instance) {
                Store::instance->OpenStore();
            }
        });
    }
    for (const engine::Ref<engine::Button>& button : shareButtons) {
        if (button) {
            button->onClick.push_back([self = engine::Ref<GameOver>(this)] {
                if (self) {
                    self->shareScore();
                }
            });
        }
    }
    if (moreGames) {
        moreGames->onClick.push_back([self = engine::Ref<GameOver>(this)] {
            if (self && self->settingsScreen) {
                self->settingsScreen->OpenGamePager();
            }
        });
    }
}

void GameOver::onEnable() {
    if (labelsSet_) {
        return;
    }
    labelsSet_ = true;
    if (score) {
        score->text = LanguageHelper::GetString("score", "分数");
    }
    if (merged) {
        merged->text = LanguageHelper::GetString("merged", "合成");
    }
}

void GameOver::show() {
    gameObject().setActive(true);
    if (AdmobManager::instance) {
        AdmobManager::instance->showInt();
    }
    slideIn();
    if (const ScoreHandler* handler = ScoreHandler::instance.get()) {
        setNumber(ScoreText, handler->score);
        setNumber(mergedText, handler->secondaryScore);
        setNumber(coinsText, handler->specialPoints);
        setNumber(HighScore, handler->highScore);
    }
}

void GameOver::hide() {
    slideOut([self = engine::Ref<GameOver>(this)] {
        if (!self) {
            return;
        }
        if (GameManager::instance) {
            GameManager::instance->RestartGame(1);
        }
        self->gameObject().setActive(false);
    });
}

bool GameOver::shown() const {
    return gameObject().activeInHierarchy();
}

std::string GameOver::shareText(long long score) {
    std::string text =
        LanguageHelper::GetString("share_text", "I scored {0} in Quonterra! Can you beat it?");
    const std::string number = std::to_string(score);
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + number.size())) {
        text.replace(at, 3, number);
    }
    return text;
}

void GameOver::shareScore() {
    const ScoreHandler* handler = ScoreHandler::instance.get();
    if (!nativeShare || !handler) {
        return;
    }
    nativeShare->ShareScreenshotWithText(shareText(handler->score));
}

}  // namespace game
