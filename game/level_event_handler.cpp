/*
 * Assigning fresh events drops the listeners held so far, and the raised generation tells
 * subscribers such as GameFailChecker to add theirs again.
 */
#include "game/level_event_handler.h"

void LevelEventHandler::RecreateEvents() {
    OnTableRotateBegin = {};
    OnTableRotateEnd = {};
    OnTableRotateFail = {};
    OnTableInitialized = {};
    OnActionEnd = {};
    OnActionStart = {};
    OnItemExlode = {};
    OnLevelStart = {};
    OnLevelEnd = {};
    OnUpdate = {};
    ++_generation;
}

void LevelEventHandler::Awake() {
    RecreateEvents();
}

void LevelEventHandler::Update() {
    OnUpdate.Invoke();
}
