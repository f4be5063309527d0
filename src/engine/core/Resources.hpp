// Resources by name: object templates (built once by their registered builder and copied with
// Scene::instantiate), pictures (drawn once by their registered builder) and text assets read
// from the assets folder.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <engine/core/Current.hpp>

namespace engine {

class GameObject;
class Scene;
class RoutineScheduler;
struct Image;

class Resources : public Current<Resources> {
  public:
    using TemplateBuilder = std::function<void(GameObject& root)>;

    Resources(std::filesystem::path assetsFolder, RoutineScheduler& routines);
    ~Resources();

    // A template's builder fills a fresh root object named after the template.
    void registerTemplate(std::string name, TemplateBuilder builder);
    // The template object, built on first use; null for an unknown name. Templates never run:
    // they live outside every scene and only their copies wake.
    GameObject* load(std::string_view name);

    using PictureBuilder = std::function<Image()>;
    void registerPicture(std::string name, PictureBuilder builder);
    // The picture, drawn on first use; null for an unknown name.
    const Image* loadPicture(std::string_view name);
    // Lets the drawn picture go (pointers from loadPicture dangle); the next load draws it anew.
    void forgetPicture(std::string_view name);

    // The text of "<assets>/<path>.txt" ('/' separates folders), or nothing when it is missing
    // or is not a regular file of at most 256 KB (logged: a folder, a FIFO, a device, a huge file).
    std::optional<std::string> loadText(std::string_view path) const;
    const std::filesystem::path& assetsFolder() const { return assetsFolder_; }

  private:
    std::filesystem::path assetsFolder_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
    std::map<std::string, GameObject*, std::less<>> built_;
    std::map<std::string, PictureBuilder, std::less<>> pictureBuilders_;
    std::map<std::string, std::unique_ptr<Image>, std::less<>> pictures_;
};

}  // namespace engine
