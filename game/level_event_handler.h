// game/level_event_handler.h
// The game's event hub: ten static events through which the level cycle, the table input, the
// throw, the merge chain, the pieces and the interface meet without holding one another. The
// component owns no game state; it re-creates every event when it wakes (dropping all earlier
// listeners, so it must wake before every subscriber of the scene) and raises OnUpdate each frame.
//   int id = LevelEventHandler::OnActionEnd.Add([] { ... });
//   LevelEventHandler::OnItemExlode.Invoke(true);   // true: cleared by a merge
#pragma once

#include "engine/component.h"
#include "engine/event.h"

class LevelEventHandler : public engine::Component {
public:
    static inline engine::Event<> OnTableRotateBegin;
    static inline engine::Event<> OnTableRotateEnd;
    static inline engine::Event<> OnTableRotateFail;
    static inline engine::Event<> OnTableInitialized;
    static inline engine::Event<> OnActionEnd;
    static inline engine::Event<> OnActionStart;
    static inline engine::Event<bool> OnItemExlode; // the piece's normalDestroy flag
    static inline engine::Event<> OnLevelStart;
    static inline engine::Event<bool> OnLevelEnd; // the level was won
    static inline engine::Event<> OnUpdate;

    // Replaces all ten events with empty ones, as a new handler does; tests call it too.
    static void RecreateEvents();
    // Counts the re-creations, so a subscriber can tell whether its listener is on the current
    // event objects.
    static int EventsGeneration() { return _generation; }

protected:
    void Awake() override;
    void Update() override;

private:
    static inline int _generation = 0;
};
