// One friend of the player on an online service, as a leaderboard of friends would list it.
#pragma once

#include <string>

#include <engine/core/GameObject.hpp>
#include <engine/core/Object.hpp>
#include <engine/render/Sprite.hpp>

namespace game {

struct FriendData {
    std::string facebookID;
    std::string googlePlayID;
    std::string name;
    engine::SpriteRef picture;
    int score = 0;
    engine::Ref<engine::GameObject> avatar;  // the object that shows the friend, when there is one
};

}  // namespace game
