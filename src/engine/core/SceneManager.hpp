// Scenes by name and by build position. A scene is made by a builder function (the code that
// places its objects and wires their references, as a scene file would); loading runs the
// builder into a fresh scene, then wakes its components. Objects marked to survive loads live
// in a scene of their own that is never unloaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Scene.hpp>

namespace engine {

class RoutineScheduler;

using SceneBuilder = std::function<void(Scene&)>;

// A scene loading in the background. Progress reaches 0.9 once the scene is built and waits
// there while activation is held; the scene replaces the active one at the end of the frame in
// which activation is allowed, and progress becomes 1.
class SceneLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    std::string name_;
    std::unique_ptr<Scene> scene_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    explicit SceneManager(RoutineScheduler& routines);
    ~SceneManager();
    // Destroys both scenes and their objects; the engine's teardown calls it first, so that
    // components are destroyed while every engine service they may call still runs. Nothing
    // may use the scenes afterwards.
    void destroyAll();

    // The build list: a scene's build position is the order of registration (from 0).
    void registerScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(entries_.size()); }

    // Replaces the active scene at the end of this frame (at once when no frame runs).
    // Returns false for an unknown scene.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Builds the scene in the background; see SceneLoad.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // Keeps a root object (and its subtree) alive across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // Lookups across the active and the persistent scene, among active objects.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        if (T* found = active_->findObjectOfType<T>()) {
            return found;
        }
        return persistent_->findObjectOfType<T>();
    }

    // --- the frame loop's steps, over both scenes ---
    void beginFrame(double now);
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    // Destruction, then scene changes asked for during the frame.
    void endOfFrame(double now);

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    const Entry* entry(std::string_view name) const;
    std::unique_ptr<Scene> build(const Entry& entry);
    void activate(std::unique_ptr<Scene> scene);

    RoutineScheduler* routines_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    bool inFrame_ = false;
};

}  // namespace engine
