#include "game/look_forward.h"

#include "engine/quaternion.h"
#include "engine/transform.h"
#include "game/level_event_handler.h"

void LookForward::Awake() {
    engine::Ref<LookForward> self(this);
    _listener = LevelEventHandler::OnUpdate.Add([self] {
        if (self) self->MUpdate();
    });
    _events = LevelEventHandler::EventsGeneration();
}

void LookForward::OnDestroy() {
    // a newer hub dropped the listener already; its ids mean something else now
    if (_events == LevelEventHandler::EventsGeneration()) LevelEventHandler::OnUpdate.Remove(_listener);
}

void LookForward::MUpdate() {
    transform().SetRotation(engine::Quaternion::identity());
}
