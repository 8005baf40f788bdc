// app/prefabs/shell_icons.h
// The shell's interface pictures, drawn in code as white shapes (images and renderers tint them):
// sound and haptics on and off, the settings gear and the arrow of the first level's hint.
// Each is made once and shared.
//   image->sprite = ShellIcons::SoundOn();
//   image->color = Color::Hex(0x6BE38A);
#pragma once

#include <memory>

#include "engine/render/sprite.h"

class ShellIcons {
public:
    ShellIcons() = delete;

    static std::shared_ptr<const engine::Sprite> SoundOn();
    static std::shared_ptr<const engine::Sprite> SoundOff();
    static std::shared_ptr<const engine::Sprite> HapticOn();
    static std::shared_ptr<const engine::Sprite> HapticOff();
    static std::shared_ptr<const engine::Sprite> Gear();
    // Points down.
    static std::shared_ptr<const engine::Sprite> Arrow();
};
