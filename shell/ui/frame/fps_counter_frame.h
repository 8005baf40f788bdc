// shell/ui/frame/fps_counter_frame.h
// The frames-per-second label: counts frames and scaled seconds, and every half second shows
// their ratio as "NN FPS", rounded half to even and held to 00..60 (a rate above 60 shows 60; no
// time counted, as with the game paused, shows 00). A plain component that runs by itself from
// its first frame; the registry does not see it. The scene owns the label. Main thread only.
//   GameObject::Create("FPS", canvas)->AddComponent<FPSCounterFrame>()->fpsText = label;
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"

class FPSCounterFrame : public engine::Component {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Text> fpsText;

    static constexpr float UpdateInterval = 0.5f; // seconds between two displays

    // The two-digit text for a measured rate: "00" to "60".
    static const std::string& GetFPSString(float fps);

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateFPS();
    void DisplayFPS(float fps);
    void ResetCounters();

    static constexpr const char* _fpsFormat = "{0} FPS";

    float _accumulatedFrames = 0.f; // since the last display
    float _accumulatedTime = 0.f;   // scaled seconds since the last display
};
