// shell/ui/fake_level_frame.h
// A level caption that always reads the same number: "Level " and `targetLevel` in plain digits,
// written when the registry initialises it and at every level load. For screens that should show
// a chosen level whatever the saved progress. The scene owns the label. Main thread only.
//   auto* caption = go->AddComponent<FakeLevelFrame>();
//   caption->levelText = label;   // "Level 24" unless the scene picks another targetLevel
#pragma once

#include "engine/object.h"
#include "engine/ui/text.h"
#include "framework/ui/internal/frame_base.h"

class FakeLevelFrame : public Pelta::FrameBase {
public:
    engine::Ref<engine::Text> levelText;
    int targetLevel = 24;

    void Initialize() override;
    void ReAssign() override;

private:
    void SetLevel();
};
