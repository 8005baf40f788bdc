/*
 * Default show and hide are coroutines that finish without waiting, so callers can await an
 * element that has no animation.
 */
#include "framework/ui/internal/ui_base.h"

namespace Pelta {

engine::Task<> UIBase::Show() {
    co_return;
}
engine::Task<> UIBase::Hide() {
    co_return;
}

} // namespace Pelta
