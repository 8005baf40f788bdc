// framework/general/offline_time.h
// Remembers when the app last ran: the local date and time is stamped into the preference
// "OfflineTime_TimeStamp" (text, MM/dd/yyyy HH:mm:ss) every 30 s of scaled time, at focus loss and
// at quit. The stamp the previous run left is captured once, before the first overwrite, so
// GetTimeAway() is the time since that run's last stamp (this run's play time included). Only the
// instance the lazy lookup returns keeps itself across loads and runs the loop; every instance
// stamps at focus loss and quit. Main thread only.
//   auto away = OfflineTime::GetTimeAway();       // throws FormatError for an unreadable stamp
//   if (away > std::chrono::hours(8)) GiveDailyBonus();
#pragma once

#include <chrono>
#include <string>

#include "engine/task.h"
#include "framework/general/lazy_singleton.h"

class OfflineTime : public Pelta::LazySingleton<OfflineTime> {
public:
    using Clock = std::chrono::system_clock;

    static Clock::duration GetTimeAway();

    // Forgets the captured stamp, as a new run would.
    static void ResetForTests() { _timeStamp.clear(); }

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    engine::Task<> StampLoop();
    static void AssignOldTimeStamp();
    // The stored stamp, or now when none is stored.
    static std::string TimeStamp();
    static void SetTimeStamp(std::string value);
    static std::string Now();

    static constexpr const char* TimeStampKey = "OfflineTime_TimeStamp";
    static inline std::string _timeStamp; // the previous run's last stamp, once captured
};
