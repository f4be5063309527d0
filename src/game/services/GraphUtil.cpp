#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include <engine/core/Log.hpp>
#include <engine/platform/Download.hpp>
#include <engine/platform/DownloadedPicture.hpp>
#include <engine/render/RenderSystem.hpp>
#include <game/services/GraphUtil.hpp>
#include <game/services/TemporaryRoutine.hpp>

namespace game::GraphUtil {

namespace {

// The URL as a log line may show it: without the query and fragment, which may carry an access
// token, without a user and password before the host, and with control characters as '?'.
std::string loggable(std::string_view url) {
    std::string text(url.substr(0, url.find_first_of("?#")));
    if (const std::size_t scheme = text.find("://"); scheme != std::string::npos) {
        const std::size_t host = scheme + 3;
        const std::size_t at = text.substr(0, text.find('/', host)).rfind('@');
        if (at != std::string::npos && at >= host) {
            text.erase(host, at + 1 - host);
        }
    }
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return text;
}

// A sprite of the picture at its pixel size, owning the texture made for it: the texture goes
// when the last holder lets the sprite go (one kept past its engine frees nothing: the backend
// and its textures are gone already).
engine::SpriteRef uploadPicture(const engine::Image& picture) {
    engine::RenderBackend& backend = engine::RenderSystem::current().backend();
    auto sprite = std::shared_ptr<engine::Sprite>(new engine::Sprite, [](engine::Sprite* gone) {
        if (engine::RenderSystem::exists()) {
            engine::RenderSystem::current().backend().destroyTexture(gone->texture);
        }
        delete gone;
    });
    sprite->name = "downloaded picture";
    sprite->texture =
        backend.createTexture(picture.width, picture.height, picture.rgba.data(), true);
    sprite->size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    return sprite;
}

// The download lives in this routine's frame: when the routine's object goes, the frame goes,
// and the download's destructor cancels the transfer and joins its worker.
engine::Routine loadPicture(std::string url, PictureCallback callback) {
    const std::unique_ptr<engine::Download> download = engine::startDownload(url);
    const engine::Download* transfer = download.get();
    auto finished = [transfer] { return transfer->done(); };
    co_await engine::until(finished);
    const engine::DownloadResult& result = download->result();
    if (!result.ok()) {
        engine::log::error("GraphUtil.LoadImgFromURL " + loggable(url) + ": " + result.error);
        co_return;
    }
    const engine::DecodedPicture decoded = engine::decodePicture(result.body);
    if (!decoded.image) {
        engine::log::error("GraphUtil.LoadImgFromURL " + loggable(url) + ": " + decoded.error);
        co_return;
    }
    if (callback) {
        callback(uploadPicture(*decoded.image));
    }
}

// What the answer held where a value was expected, by its JSON type only: an answer may carry
// tokens or names that do not belong in a log.
void logUnexpected(std::string_view what, std::string_view where, const nlohmann::json* found) {
    engine::log::error("GraphUtil." + std::string(what) + ": expected " + std::string(where) +
                       ", got " + (found ? std::string(found->type_name()) : "nothing"));
}

}  // namespace

std::string GetPictureQuery(std::string_view facebookID, std::optional<int> width,
                            std::optional<int> height, std::string_view type, bool onlyURL) {
    std::string options;
    if (width) {
        options += "&width=" + std::to_string(*width);
    }
    if (height) {
        options += "&height=" + std::to_string(*height);
    }
    if (!type.empty()) {
        options += "&type=";
        options += type;
    }
    if (onlyURL) {
        options += "&redirect=false";
    }
    std::string query = "/" + std::string(facebookID) + "/picture";
    if (!options.empty()) {
        query += "?g" + options;
    }
    return query;
}

engine::Ref<engine::GameObject> LoadImgFromURL(std::string imgURL, PictureCallback callback) {
    return runOnTemporaryObject("LoadImgFromURL",
                                loadPicture(std::move(imgURL), std::move(callback)));
}

std::optional<std::string> DeserializePictureURL(const nlohmann::json& userObject) {
    if (userObject.is_object() && !userObject.contains("picture")) {
        return std::nullopt;
    }
    // Walks down the keys; `found` is the value reached, null when a key is missing.
    const nlohmann::json* found = &userObject;
    for (const char* key : {"picture", "data", "url"}) {
        if (!found->is_object()) {
            logUnexpected("DeserializePictureURL", "an object above url", found);
            return std::nullopt;
        }
        const auto next = found->find(key);
        found = next != found->end() ? &*next : nullptr;
        if (!found) {
            logUnexpected("DeserializePictureURL", "a string at picture.data.url", nullptr);
            return std::nullopt;
        }
    }
    if (!found->is_string()) {
        logUnexpected("DeserializePictureURL", "a string at picture.data.url", found);
        return std::nullopt;
    }
    return found->get<std::string>();
}

int GetScoreFromEntry(const nlohmann::json& obj) {
    const auto found = obj.is_object() ? obj.find("score") : obj.end();
    const nlohmann::json* score = obj.is_object() && found != obj.end() ? &*found : nullptr;
    constexpr auto kLowest = std::numeric_limits<int>::min();
    constexpr auto kHighest = std::numeric_limits<int>::max();
    if (score && score->is_number_unsigned()) {
        if (const auto value = score->get<std::uint64_t>();
            value <= static_cast<std::uint64_t>(kHighest)) {
            return static_cast<int>(value);
        }
    } else if (score && score->is_number_integer()) {
        if (const auto value = score->get<std::int64_t>(); value >= kLowest && value <= kHighest) {
            return static_cast<int>(value);
        }
    } else if (score && score->is_number_float()) {
        if (const double value = score->get<double>();
            std::floor(value) == value && value >= kLowest && value <= kHighest) {
            return static_cast<int>(value);
        }
    }
    logUnexpected("GetScoreFromEntry", "a whole number within int at score", score);
    return 0;
}

}  // namespace game::GraphUtil
