// Utilities for an online social graph: the query of a profile picture, reading a picture's
// address and a score out of the graph's JSON answers, and downloading a picture.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Object.hpp>
#include <engine/render/Sprite.hpp>

namespace game::GraphUtil {

// "/{facebookID}/picture", then, when any option is given, "?g" followed by "&width=",
// "&height=", "&type=" and "&redirect=false" (for onlyURL), in that order, each only when given.
// An empty type is a type not given: the graph has no picture type of that name.
std::string GetPictureQuery(std::string_view facebookID, std::optional<int> width = std::nullopt,
                            std::optional<int> height = std::nullopt, std::string_view type = {},
                            bool onlyURL = false);

using PictureCallback = std::function<void(engine::SpriteRef picture)>;

// Downloads the PNG or JPEG picture at imgURL (http or https only) on a routine of a temporary
// object, and hands it to callback on the main thread as a sprite of its pixel size that owns
// its texture. A failure (no server, a timeout, an HTTP error, not a picture, too large) writes
// an error line and calls nothing; so does destroying the returned object before the end, which
// also cancels the download.
engine::Ref<engine::GameObject> LoadImgFromURL(std::string imgURL, PictureCallback callback);

// The string at "picture" -> "data" -> "url"; none when "picture" is missing. An answer of
// another shape gives none and an error line.
std::optional<std::string> DeserializePictureURL(const nlohmann::json& userObject);

// The whole number at "score"; 0 and an error line when it is missing, not a number, not whole
// or beyond an int.
int GetScoreFromEntry(const nlohmann::json& obj);

}  // namespace game::GraphUtil
