// engine/ui/slider.h
// A bar that shows a value between minValue and maxValue by sizing its fill rectangle: the fill's
// anchors span the normalised value along the direction. The value is clamped to the range (also
// when read after the range changed). It does not draw by itself: the fill is an Image below it.
//   slider->fillRect = fillImage->rectTransform();
//   slider->SetValue(0.28f);
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect; // optional: placed at the value

    float value() const;
    void SetValue(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    Event<float> onValueChanged; // after a SetValue that changed the value

    // Puts the fill and handle where the value says; SetValue and the UI pass call it.
    void UpdateVisuals();
    static const std::vector<Slider*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Clamp(float v) const;
    float _value = 0.f;
};

} // namespace engine
