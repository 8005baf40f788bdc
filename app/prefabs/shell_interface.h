// app/prefabs/shell_interface.h
// The shell's part of the game canvas: the level caption and the gold counter at the top left,
// the settings button at the top right with its popup (the sound and haptic toggles), the
// frames-per-second label at the bottom right, a tip banner that an animation slides up from the
// bottom once after the scene starts, and the loading-hint panel (tag "LoadPanel"). Everything
// lies below `canvas`, so the registry added after it finds the frames and the panel. Sizes are
// in canvas units of the 1080 x 1920 reference screen. The scene owns all of it.
//   ShellInterface hud = ShellInterface::Add(*canvasRect);
//   canvasObject.AddComponent<Pelta::UIController>();
#pragma once

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "shell/ui/bottom_popup.h"
#include "shell/ui/frame/audio_frame.h"
#include "shell/ui/frame/fps_counter_frame.h"
#include "shell/ui/frame/gold_frame.h"
#include "shell/ui/frame/haptic_frame.h"
#include "shell/ui/frame/level_frame.h"
#include "shell/ui/load_panel.h"
#include "shell/ui/settings_popup.h"

struct ShellInterface {
    engine::Ref<Pelta::LevelFrame> level;
    engine::Ref<Pelta::GoldFrame> gold;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<SettingsPopup> settings;
    engine::Ref<Pelta::AudioFrame> sound;
    engine::Ref<Pelta::HapticFrame> haptic;
    engine::Ref<FPSCounterFrame> fps;
    engine::Ref<BottomPopup> tip;
    engine::Ref<LoadPanel> loadPanel;

    static constexpr float TipShownAt = 1.f;  // seconds after the scene starts
    static constexpr float TipHiddenAt = 7.f; // seconds after the scene starts

    static ShellInterface Add(engine::RectTransform& canvas);
};
