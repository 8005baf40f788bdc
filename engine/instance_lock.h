// engine/instance_lock.h
// One game per data folder: an OS lock (flock) on `.lock` in the folder, held for the rest of
// the process's life, so two copies cannot overwrite each other's saves. The OS lets go when the
// process ends, however it ends, so a killed game leaves no stale lock. The lock file is created
// when missing and never written. Main thread only.
//   if (InstanceLock::Acquire(Paths::DataDir()) == InstanceLock::State::HeldElsewhere) return 1;
#pragma once

#include <filesystem>

namespace engine {

class InstanceLock {
public:
    enum class State {
        Held,          // ours until the process ends
        HeldElsewhere, // another process holds it: the caller says so and stops
        Unavailable,   // the folder cannot be locked (read-only, say); logged, the game may run
    };
    static State Acquire(const std::filesystem::path& folder);
    // Lets go of the lock (tests; the game keeps it to the end).
    static void Release();
};

} // namespace engine
