// game/ui/target/target_gui_item.h
// The goal counter on the in-game interface: the text "collected / goal" and a progress bar. A
// landed goal flight counts its pieces here; reaching the goal wins the level. The bar shows 20 %
// plus 80 % of the collected share once anything is collected (a goal of 0 or less shows it
// full); the text never shows a negative number and may pass the goal. It does not fly pieces
// (TargetGUIController does) and owns neither label nor slider (the scene does). Main thread only.
//   item->Init(level.targetCount);   // 0 / 20, empty bar
//   item->Collect(12);               // counts up to 12 / 20 over 0.5 s
#pragma once

#include "engine/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/internal/frame_base.h"

class TargetGUIController;

class TargetGUIItem : public Pelta::FrameBase {
public:
    static constexpr float CountSeconds = 0.5f; // the text counts up and the bar moves this long

    engine::Ref<TargetGUIController> targetGUIController;
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Slider> barSlider;

    void Init(int targetCount);
    // Counts a landed flight; nothing once the level has ended.
    void Collect(int count);
    // Whether collecting `count` more would reach the goal.
    bool CheckCollect(int count) const { return _leftCount - count <= 0; }
    // Pieces still to clear; below 0 when the last clear was larger than needed.
    int LeftCount() const { return _leftCount; }

private:
    void ShowCounter(int collected);

    int _leftCount = 0;
    int _totalCount = 0;
};
