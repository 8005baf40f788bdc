/*
 * Activates the element's own object at setup, without calling UIBase::Initialize.
 */
#include "framework/ui/internal/frame_base.h"

#include "engine/game_object.h"

namespace Pelta {

void FrameBase::Initialize() {
    gameObject().SetActive(true);
}

} // namespace Pelta
