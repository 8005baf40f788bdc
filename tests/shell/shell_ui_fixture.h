// A headless game (see GameFixture) with an empty scene loaded, and small builders for the
// interface pieces the shell's elements point at: objects, labels and pictures.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/game_fixture.h"

namespace shell_test {

class ShellUiFixture : public game_test::GameFixture {
protected:
    ShellUiFixture() {
        engine::SceneManager::SetBuildList({{"Empty", [] {}}});
        runtime->LoadFirstScene(0);
    }

    static engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return *engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }
    static engine::Text* Label(engine::GameObject& parent, const std::string& name = "Label") {
        return Object(name, &parent).AddComponent<engine::Text>();
    }
    static engine::Image* Picture(engine::GameObject& parent, const std::string& name) {
        return Object(name, &parent).AddComponent<engine::Image>();
    }
};

} // namespace shell_test
