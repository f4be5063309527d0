// The object templates the game loads by name: the die ("Dice"), the hammer's removal effect
// ("effe"), the bomb token ("f8") and the bursts of the bomb's row clear ("BombWave") and of a
// merge into a bomb token ("TokenWave"). The advertising object ("AdManager") has its own file.
#pragma once

namespace engine {
class Resources;
}

namespace game {

namespace art {
class Art;
}

void registerGameTemplates(engine::Resources& resources, const art::Art& art);

}  // namespace game
