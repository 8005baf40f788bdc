#include "game/table_rotater.h"

#include "engine/quaternion.h"
#include "engine/transform.h"

void TableRotater::ResetRotation() {
    transform().SetRotation(engine::Quaternion::identity());
}
