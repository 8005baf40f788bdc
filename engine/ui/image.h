// engine/ui/image.h
// A UI picture: a sprite (plain white when none) tinted by `color`, drawn over the element's
// rectangle. Simple stretches it; Sliced keeps the sprite's border corners unstretched (rounded
// panels of any size); Filled shows only `fillAmount` of it, horizontally, vertically or as a
// clock sweep (Radial360, from fillOrigin: 0 bottom, 1 right, 2 top, 3 left).
//   auto* fill = go->AddComponent<Image>();
//   fill->type = ImageType::Filled;
//   fill->fillMethod = FillMethod::Radial360;
//   fill->SetFillAmount(collected / float(target));
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top
    bool fillClockwise = true;           // Radial360
    bool fillCenter = true;              // Sliced: draw the middle
    float pixelsPerUnitMultiplier = 1.f; // Sliced: border size in canvas units per sprite pixel

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1; a value that is not a number (0 / 0) shows nothing.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.f;
};

} // namespace engine
