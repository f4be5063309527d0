// A screen's label keeps within its width: a long translation is drawn smaller, a short one at
// its own size, and a text set later is fitted again before it is drawn.
#include <engine/core/Scene.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Text.hpp>
#include <game/screens/FittedLabel.hpp>

#include "GameSceneFixture.hpp"

namespace {

class FittedLabelTest : public GameSceneTest {
  protected:
    engine::TextRenderer& label(const char* key, const char* fallback, float maxWidth) {
        engine::GameObject& holder = scene().createObject("Holder");
        engine::TextRenderer& text = engine::createText(holder.transform(), "Label", "", 50);
        auto& fitted = text.gameObject().addComponent<game::FittedLabel>();
        fitted.key = key;
        fitted.fallback = fallback;
        fitted.maxWidth = maxWidth;
        fitted.onEnable();
        return text;
    }
};

}  // namespace

TEST_F(FittedLabelTest, a_label_takes_its_text_and_shrinks_only_when_it_would_be_too_wide) {
    const engine::TextRenderer& known = label("store", "", 10000);
    EXPECT_EQ(known.text, "Store");
    EXPECT_EQ(known.size, 50);

    const engine::TextRenderer& missing = label("no_such_key", "Fallback", 10000);
    EXPECT_EQ(missing.text, "Fallback");

    const engine::TextRenderer& tight = label("no_such_key", "A rather long line of text", 200);
    EXPECT_LT(tight.size, 50);
    EXPECT_NEAR(tight.width(), 200, 0.5f);
}

TEST_F(FittedLabelTest, a_text_set_later_is_fitted_before_it_is_drawn_from_its_own_size) {
    engine::TextRenderer& text = label("", "", 200);
    text.text = "A rather long line of text";
    runFrames(1);
    EXPECT_NEAR(text.width(), 200, 0.5f);
    text.text = "Hi";
    runFrames(1);
    EXPECT_EQ(text.size, 50);
}
