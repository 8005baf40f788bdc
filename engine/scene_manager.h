// engine/scene_manager.h
// The scene build list and scene loading. A scene is a composer function that creates its
// objects; loading one (single mode) takes effect at the end of the frame: every object that is
// not kept across loads is destroyed, then the new scene is composed and woken.
//   SceneManager::SetBuildList({{"Loading", ComposeLoadingScene}, {"Game", ComposeGameScene}});
//   SceneManager::LoadScene(1);
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct SceneEntry {
    std::string name;
    std::function<void()> compose;
};

class SceneManager {
public:
    static void SetBuildList(std::vector<SceneEntry> scenes);
    static int sceneCountInBuildSettings();
    // Deferred to the end of the current frame. An index outside the build list is an error.
    static void LoadScene(int buildIndex);
    static int GetActiveSceneIndex();
    static std::string GetActiveSceneName();
    static bool IsLoadPending();
};

// Keeps a root object (and its hierarchy) across scene loads; for a child, its root is kept.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
