// A one-line label whose text comes from the language table: set when the label starts, after
// the game controller has loaded the table as the scene woke, and drawn smaller when a
// translation is wider than `maxWidth`. Needs a TextRenderer on its object.
#pragma once

#include <string>

#include <engine/core/Component.hpp>

namespace game {

class TranslatedLine : public engine::ComponentOf<TranslatedLine> {
  public:
    std::string key;
    std::string english;  // the text when the table has no such key
    float maxWidth = 0;   // in the label's units; 0 for no limit

    void start() override;
};

}  // namespace game
