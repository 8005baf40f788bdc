// engine/preferences.h
// The key-value store that survives restarts: int, float and text entries, one type a key (Get of
// another type gives the default, Set of another type replaces the entry). Everything is held in
// memory and written as JSON to prefs.json in Paths::DataDir() at the end of every frame that
// changed something, and when the app loses focus or quits. A write replaces the file atomically
// (temp file, fsync, rename) after keeping the previous good file as prefs.json.bak, so a kill at
// any moment leaves a complete earlier or later state. A file that cannot be read is logged once,
// moved aside as prefs.json.corrupt-<time> and replaced by the backup (or nothing); neither a good
// file nor the backup is ever overwritten with garbage. Unreadable means: not JSON of our form, not
// a regular file (a FIFO is never opened), or over 16 MiB; entries that would make a larger file
// are not written. Floats and any bytes of text read back exactly. Loads lazily on first use.
// Main thread only.
//   Preferences::SetInt("Levelint", 3);         // on disk at the end of this frame
//   int level = Preferences::GetInt("Levelint", 0);
//   Preferences::Save();                        // now, e.g. before a crash-prone step
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string defaultValue = "");
    static void SetString(std::string_view key, std::string value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file now. False when it could not be written (logged); the entries stay in
    // memory and marked changed, so the next frame tries again.
    static bool Save();
    // Writes only when something changed since the last write. The frame hook calls this.
    static void FlushIfDirty();
    static bool IsDirty();

    static std::filesystem::path FilePath();

    // Test aid: runs when a write has put half of the new contents in its temporary file, so a
    // test can kill the process exactly there. Empty clears it.
    static void SetMidWriteHookForTests(std::function<void()> hook);

    // Drops the entries in memory (unsaved changes too) and loads again from the current
    // XDG_DATA_HOME, as a new run of the game would.
    static void ResetForTests();
};

} // namespace engine
