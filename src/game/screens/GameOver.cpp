/*
 * Shows the result of a finished game and leads on from it. awake() wires the buttons, show()
 * fills in the numbers, and hide() or startDaily() slides the popup out before the next game
 * begins. Sharing picks the daily or the ordinary wording by whether the GameManager has a daily
 * date.
 */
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
        // Each action holds a Ref and tests it when clicked, so a click that comes after the popup
        // is gone does nothing.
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
    if (daily) {
        daily->onClick.push_back([self = engine::Ref<GameOver>(this)] {
            if (self) {
                self->startDaily();
            }
        });
    }
    if (moreGames) {
        moreGames->onClick.push_back([self = engine::Ref<GameOver>(this)] {
            // settingsScreen is looked up at the click, so it may be set after awake().
            if (self && self->settingsScreen) {
                self->settingsScreen->OpenGamePager();
            }
        });
    }
}

void GameOver::onEnable() {
    // The captions are read from the language table once; enabling the popup again keeps them.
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
    if (store) {
        // The store button is hidden after a daily game, whose coins are its own and not the
        // player's balance. Without a GameManager it stays.
        store->gameObject().setActive(!GameManager::instance ||
                                      !GameManager::instance->dailyDate());
    }
    if (const ScoreHandler* handler = ScoreHandler::instance.get()) {
        setNumber(ScoreText, handler->score);
        setNumber(mergedText, handler->secondaryScore);
        setNumber(coinsText, handler->specialPoints);
        setNumber(HighScore, handler->highScore);
    }
}

// The restart is handed to slideOut() as its closing action, and the object is switched off last,
// after the new game has been asked for. Until that action has run, shown() can still be true.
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

// Leaves the popup as hide() does, but asks for today's daily game in place of a restart.
void GameOver::startDaily() {
    slideOut([self = engine::Ref<GameOver>(this)] {
        if (!self) {
            return;
        }
        if (GameManager::instance) {
            GameManager::instance->StartTodaysDaily();
        }
        self->gameObject().setActive(false);
    });
}

bool GameOver::shown() const {
    return gameObject().activeInHierarchy();
}

namespace {

// Puts `value` in place of every `{n}` of `text`.
void fillIn(std::string& text, std::string_view slot, const std::string& value) {
    // The search goes on behind the inserted value, so a value that itself contains the slot is
    // not filled again and the loop ends.
    for (std::size_t at = text.find(slot); at != std::string::npos;
         at = text.find(slot, at + value.size())) {
        text.replace(at, slot.size(), value);
    }
}

// A number in groups of three digits, with the language's group separator.
std::string grouped(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    const std::string separator = LanguageHelper::GetString("digit_group_separator", ",");
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: 1234567 gets one
        // before the 2 (six left) and one before the 5 (three left), giving 1,234,567 with the
        // default separator.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += separator;
        }
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string GameOver::shareText(long long score) {
    std::string text =
        LanguageHelper::GetString("share_text", "I scored {0} in Quonterra! Can you beat it?");
    // The score goes in as plain digits here, while the daily text groups them.
    fillIn(text, "{0}", std::to_string(score));
    return text;
}

std::string GameOver::dailyShareText(const std::string& date, long long score, int bestDie) {
    std::string text = LanguageHelper::GetString(
        "daily_share_text", "Quonterra daily {0} \u2014 {1} points, best die {2}");
    fillIn(text, "{0}", date);
    fillIn(text, "{1}", grouped(score));
    fillIn(text, "{2}", std::to_string(bestDie));
    return text;
}

std::string GameOver::resultText(long long score) {
    const GameManager* manager = GameManager::instance.get();
    // The date comes from the manager, so the text must be made before another game replaces the
    // daily one.
    if (manager && manager->dailyDate()) {
        return dailyShareText(manager->dailyDate()->text(), score, manager->bestDie());
    }
    return shareText(score);
}

void GameOver::shareScore() {
    const ScoreHandler* handler = ScoreHandler::instance.get();
    // Needs both the share service and the score; without either, the click does nothing.
    if (!nativeShare || !handler) {
        return;
    }
    nativeShare->ShareScreenshotWithText(resultText(handler->score));
}

}  // namespace game
