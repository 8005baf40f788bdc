// shell/ui/frame/gold_frame.h
// The gold counter. It snaps to the saved money when the registry initialises it and at every
// level load, and counts up (or down) to each total the gold-changed event announces over
// `animationDuration` seconds of scaled time, one step a frame. A newer total stops the running
// count at its next step and counts on from the value then shown; the same total twice lets both
// runs finish on it. A count runs on by its own test after a ReAssign or the frame's destruction.
// The frame listens from Initialize until it is destroyed. The scene owns the label.
// Main thread only.
//   goldFrame->goldText = label;                  // scene data
//   Pelta::GameController::AddGold(100.f);        // the counter runs from the old total to the new
#pragma once

#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/text.h"
#include "framework/ui/internal/frame_base.h"

namespace Pelta {

class GoldFrame : public FrameBase {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Text> goldText;
    float animationDuration = 1.f; // seconds of one count-up

    void Initialize() override;
    void ReAssign() override;

protected:
    void OnDestroy() override;

private:
    engine::Task<> OnGoldChanged(int targetValue);
    void SnapToSavedMoney();
    void ShowGold();

    int _currentGold = 0; // on display
    int _targetGold = 0;  // being counted towards
    bool _created = false;
    int _listener = 0; // the gold event's id for our handler
};

} // namespace Pelta
