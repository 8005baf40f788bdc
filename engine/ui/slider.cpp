/*
 * Keeps each enabled slider in one shared list and turns its value into anchors for the fill and
 * handle. Reads and writes of the value both pass through Clamp, so a range changed after SetValue
 * still holds. SetValue stores, then moves the visuals, then fires the event, so listeners see the
 * new layout.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/component_list.h"
#include "engine/render/render_pipeline.h"

namespace engine {
namespace {

ComponentList<Slider>& Sliders() {
    static ComponentList<Slider> list;
    return list;
}

} // namespace

const std::vector<Slider*>& Slider::All() {
    return Sliders().items();
}

void Slider::OnEnable() {
    RenderPipeline::EnsureInstalled();
    Sliders().Add(this);
    UpdateVisuals();
}

void Slider::OnDisable() {
    Sliders().Remove(this);
}

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would hand a NaN back unchanged, so it becomes the low end first.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamp(_value);
}

void Slider::SetValue(float v) {
    // The old value is read through the current range, so a clamp caused by a changed range alone
    // fires no event.
    float before = value();
    _value = Clamp(v);
    UpdateVisuals();
    if (_value != before) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, value 2 gives (2 -
    // 10) / (0 - 10) = 0.8.
    if (maxValue == minValue) return 0.f;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    auto span = [&](RectTransform* rt, bool fill) {
        // Starts from the present anchors, as a direction sets one axis and the other must stay.
        // RightToLeft at t = 0.25 puts the fill at x 0.75 to 1 and both handle anchors at 0.75.
        Vector2 min = rt->anchorMin(), max = rt->anchorMax();
        switch (direction) {
        case SliderDirection::LeftToRight:
            min.x = fill ? 0.f : t, max.x = t;
            break;
        case SliderDirection::RightToLeft:
            min.x = 1.f - t, max.x = fill ? 1.f : 1.f - t;
            break;
        case SliderDirection::BottomToTop:
            min.y = fill ? 0.f : t, max.y = t;
            break;
        case SliderDirection::TopToBottom:
            min.y = 1.f - t, max.y = fill ? 1.f : 1.f - t;
            break;
        }
        if (min != rt->anchorMin() || max != rt->anchorMax()) rt->SetAnchors(min, max);
    };
    if (RectTransform* fill = fillRect.get(); fill && !fill->IsDestroyed()) span(fill, true);
    if (RectTransform* handle = handleRect.get(); handle && !handle->IsDestroyed()) span(handle, false);
}

} // namespace engine
