// game/look_forward.h
// Keeps its object facing the world's forward on every frame (world rotation identity) while
// the table under it turns: for things on the board that must stay upright to the player. It
// acts on LevelEventHandler::OnUpdate, which comes after the table input has turned the table.
//   GameObject::Create("Counter", &cell->transform())->AddComponent<LookForward>();
#pragma once

#include "engine/component.h"

class LookForward : public engine::Component {
public:
    void MUpdate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _listener = 0;
    int _events = -1; // the event generation the listener was added to
};
