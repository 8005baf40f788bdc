/*
 * Maps each saved game value to a PeltaSave call with a fixed key, type and default. A getter and
 * its setter must name the same type, because the type is part of the entry's name.
 */
#include "framework/save/save_controller.h"

#include "framework/save/runtime/pelta_save.h"
#include "framework/save/save_data_name.h"

namespace Pelta {

using Save::PeltaSave;

bool SaveController::Development() {
    // The default covers a missing entry only.
    return PeltaSave::Load<bool>(SaveDataName::CHEAT, false);
}
void SaveController::SetDevelopment(bool value) {
    PeltaSave::Save<bool>(SaveDataName::CHEAT, value);
}

int SaveController::LevelTotal() {
    return PeltaSave::Load<int>(SaveDataName::LEVEL_TOTAL, 1);
}
void SaveController::SetLevelTotal(int value) {
    // Written as given, with no range check, and Level's entry is left alone.
    PeltaSave::Save<int>(SaveDataName::LEVEL_TOTAL, value);
}

int SaveController::Level() {
    return PeltaSave::Load<int>(SaveDataName::LEVEL, 0);
}
void SaveController::SetLevel(int value) {
    PeltaSave::Save<int>(SaveDataName::LEVEL, value);
}

int SaveController::Money() {
    return PeltaSave::Load<int>(SaveDataName::MONEY, 0);
}
void SaveController::SetMoney(int value) {
    PeltaSave::Save<int>(SaveDataName::MONEY, value);
}

bool SaveController::Haptic() {
    return PeltaSave::Load<bool>(SaveDataName::SETTINGS_HAPTIC, true);
}
void SaveController::SetHaptic(bool value) {
    PeltaSave::Save<bool>(SaveDataName::SETTINGS_HAPTIC, value);
}

bool SaveController::Sound() {
    // On until first saved; a stored text other than "1" reads as off, despite the default.
    return PeltaSave::Load<bool>(SaveDataName::SETTINGS_SOUND, true);
}
void SaveController::SetSound(bool value) {
    PeltaSave::Save<bool>(SaveDataName::SETTINGS_SOUND, value);
}

bool SaveController::Vfx() {
    return PeltaSave::Load<bool>(SaveDataName::SETTINGS_VFX, true);
}
void SaveController::SetVfx(bool value) {
    PeltaSave::Save<bool>(SaveDataName::SETTINGS_VFX, value);
}

} // namespace Pelta
