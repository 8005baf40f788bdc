/*
 * Start's loop, the focus and quit callbacks and GetTimeAway each call AssignOldTimeStamp before
 * the preference is overwritten, so whichever runs first captures the old stamp in the shared
 * static _timeStamp. Later calls find it filled and leave it alone, while the stored value keeps
 * moving forward.
 */
#include "framework/general/offline_time.h"

#include "engine/culture.h"
#include "engine/preferences.h"
#include "engine/scene_manager.h"
#include "framework/static/extensions/string_extensions.h"

void OfflineTime::Start() {
    if (Instance() != this) return;
    // The static outlives an instance, so StampLoop captures afresh from the preference.
    _timeStamp.clear();
    engine::DontDestroyOnLoad(&gameObject());
    StampLoop().Forget();
}

void OfflineTime::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    AssignOldTimeStamp();
    SetTimeStamp(Now());
}

void OfflineTime::OnApplicationQuit() {
    AssignOldTimeStamp();
    SetTimeStamp(Now());
}

OfflineTime::Clock::duration OfflineTime::GetTimeAway() {
    AssignOldTimeStamp();
    std::optional<Clock::time_point> then = engine::Culture::ParseDateTime(_timeStamp);
    if (!then) throw Pelta::FormatError("OfflineTime: the stored stamp \"" + _timeStamp + "\" is not a date and time");
    // A stamp of 10:00:00 read at 10:05:30 gives 5 min 30 s; a clock set back gives a negative
    // duration.
    return Clock::now() - *then;
}

engine::Task<> OfflineTime::StampLoop() {
    AssignOldTimeStamp(); // before the first write below replaces the previous run's stamp
    engine::CancellationToken token = destroyCancellationToken();
    while (true) {
        SetTimeStamp(Now());
        co_await engine::Delay(30000, token); // destruction ends the loop here
    }
}

void OfflineTime::AssignOldTimeStamp() {
    if (_timeStamp.empty()) _timeStamp = TimeStamp();
}

std::string OfflineTime::TimeStamp() {
    if (!engine::Preferences::HasKey(TimeStampKey)) return Now();
    return engine::Preferences::GetString(TimeStampKey);
}

void OfflineTime::SetTimeStamp(std::string value) {
    engine::Preferences::SetString(TimeStampKey, std::move(value));
}

std::string OfflineTime::Now() {
    return engine::Culture::FormatDateTime(Clock::now());
}
