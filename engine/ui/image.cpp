/*
 * Clamps the fill amount, catching NaN first because both comparisons miss it.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) amount = 0.f;
    _fillAmount = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount);
}

} // namespace engine
