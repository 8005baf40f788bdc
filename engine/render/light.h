// engine/render/light.h
// A directional light: it shines along its object's forward direction with a colour and an
// intensity. The renderer uses the first active one; with none, a soft default from above-left
// lights the scene. Ambient light comes from RenderSettings.
//   auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
//   sun->transform().SetEulerAngles({50, -30, 0});
#pragma once

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

class Light final : public Component {
public:
    Color color = Color::white();
    float intensity = 1.f;

    // The first active and enabled light, or null.
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Scene-wide lighting: a sky colour from above blending to a ground colour from below.
struct RenderSettings {
    static inline Color ambientSkyColor = Color::Hex(0x8A9BC0);
    static inline Color ambientGroundColor = Color::Hex(0x3A3040);
    static inline float ambientIntensity = 0.55f;
    static void Reset() {
        ambientSkyColor = Color::Hex(0x8A9BC0);
        ambientGroundColor = Color::Hex(0x3A3040);
        ambientIntensity = 0.55f;
    }
};

} // namespace engine
