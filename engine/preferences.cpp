/*
 * Keeps typed key/value preferences in one in-memory store and mirrors them to a JSON file with a
 * backup beside it. The first access through Ready() registers the flush hooks and loads the file,
 * falling back to the backup when the main file is absent or bad. Setters and deletions change
 * only memory and mark the store dirty; FlushIfDirty() later turns that into a Save(). Save()
 * first keeps the current file as the backup, then replaces it through a temp file and a rename,
 * so an interrupted write leaves the previous file whole. Read and write failures are logged, and
 * a failed write leaves the store dirty for another try.
 */
#include "engine/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/application.h"
#include "engine/frame_hooks.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = JsonNode::Json;

using Entry = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Entry, std::less<>>;

constexpr const char* FileName = "prefs.json";
constexpr const char* FormatName = "hexstack preferences";
constexpr int FormatVersion = 1;
// Our own files stay far below this; a larger one is not ours and is not read into memory.
constexpr size_t MaxFileBytes = size_t{16} << 20;

// All mutable state except the test hook. A fresh Store means "not loaded yet", which is how
// Load() and ResetForTests() start over.
struct Store {
    bool loaded = false;
    fs::path file;
    Entries entries;
    bool dirty = false;
    bool lastWriteFailed = false;
    bool lastBackupFailed = false;
    // What prefs.json holds now, when we read or wrote it ourselves: the next write keeps it as
    // the backup. Empty when the file is absent or was moved aside.
    std::optional<std::string> onDisk;
};

// Gives the store without loading it. Code that needs the entries goes through Ready(); the flush
// path uses this one so that it never triggers a load.
Store& S() {
    static Store store;
    return store;
}

// Empty unless a test sets it. WriteAtomically() calls it with half of the text written, which
// lets a test act in the middle of a write.
std::function<void()>& MidWriteHook() {
    static std::function<void()> hook;
    return hook;
}

// Works on a copy because concat changes the path in place: prefs.json gives prefs.json.bak.
fs::path BackupOf(const fs::path& file) {
    return fs::path(file).concat(".bak");
}

// --- text that JSON can carry ------------------------------------------------------------------

// Well-formed UTF-8 as the JSON reader accepts it: no overlong forms, no surrogates, <= U+10FFFF.
bool IsUtf8(std::string_view text) {
    // Unsigned, so that bytes from 0x80 up compare as 128 to 255 and not as negative values.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        int more;
        // These bounds apply to the first continuation byte only; later ones take the full 80 to
        // BF. After E0 a byte below A0 would be overlong, after ED one above 9F a surrogate, after
        // F0 one below 90 overlong, and after F4 one above 8F past U+10FFFF. So C3 A9 passes, ED
        // A0 80 fails here, and C0 80 already fails on its lead byte.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c == 0xE0)
            more = 2, lo = 0xA0;
        else if (c == 0xED)
            more = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF)
            more = 2;
        else if (c == 0xF0)
            more = 3, lo = 0x90;
        else if (c == 0xF4)
            more = 3, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3)
            more = 3;
        else
            return false;
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (end - p < more + 1) return false;
        for (int i = 1; i <= more; ++i) {
            unsigned char next = p[i];
            if (next < (i == 1 ? lo : 0x80) || next > (i == 1 ? hi : 0xBF)) return false;
        }
        p += more + 1;
    }
    return true;
}

// Two lower-case digits per byte, high half first: the byte 0xC3 becomes "c3". FromHex() reverses
// it.
std::string ToHex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        hex += Digits[b >> 4];
        hex += Digits[b & 15];
    }
    return hex;
}

// Returns nullopt for an odd length or a character that is no hex digit, and an empty string for
// empty input. Either letter case is read: "4A" gives 4 * 16 + 10 = 74.
std::optional<std::string> FromHex(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// --- the file form -------------------------------------------------------------------------------
// {"format": "hexstack preferences", "version": 1, "entries": [{"key": "Levelint", "int": 3}, ...]}
// Text that is not UTF-8 is written as hex under "key_bytes" / "string_bytes"; a float that JSON
// cannot write as a number (NaN, infinities) as its bit pattern under "float_bits".

std::string Serialize(const Entries& entries) {
    // The map is ordered by key, so the same entries give the same text whatever order they were
    // set in.
    Json list = Json::array();
    for (const auto& [key, value] : entries) {
        Json entry = Json::object();
        if (IsUtf8(key))
            entry["key"] = key;
        else
            entry["key_bytes"] = ToHex(key);
        if (const int* i = std::get_if<int>(&value)) {
            entry["int"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // A finite float widened to double prints with enough digits to come back exactly.
            if (std::isfinite(*f))
                entry["float"] = static_cast<double>(*f);
            else
                entry["float_bits"] = fmt::format("{:08x}", std::bit_cast<uint32_t>(*f));
        } else {
            const auto& text = std::get<std::string>(value);
            if (IsUtf8(text))
                entry["string"] = text;
            else
                entry["string_bytes"] = ToHex(text);
        }
        list.push_back(std::move(entry));
    }
    Json root = {{"format", FormatName}, {"version", FormatVersion}, {"entries", std::move(list)}};
    return root.dump(1) + "\n";
}

// Unsigned values are tested first because is_number_integer() is true for them too. 3000000000
// fits uint64_t but not int and gives nullopt, -5 takes the signed branch, and a number written
// with a fraction gives nullopt.
std::optional<int> Int32Of(const Json& v) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return v.get<int>();
    } else if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The entries of a preferences file, or the reason it is not one.
std::variant<Entries, std::string> Deserialize(const std::string& text) {
    // A returned string is always the reason for refusal, never data. One bad entry refuses the
    // whole file, so the caller never gets a partial set.
    if (text.empty()) return std::string("the file is empty");
    std::string whyNot;
    std::optional<Json> document = JsonNode::ParseDocument(text, &whyNot);
    if (!document) return fmt::format("not JSON: {}", whyNot);
    Json& root = *document;
    // The order matters: contains() and the lookup by name are reached only once the root is known
    // to be an object.
    if (!root.is_object() || !root.contains("entries") || !root["entries"].is_array())
        return std::string("no entry list");

    Entries entries;
    int index = 0;
    for (const Json& entry : root["entries"]) {
        // Captures index by reference, so each message names the entry being read, counted from 0.
        auto bad = [&](std::string_view why) { return fmt::format("entry {}: {}", index, why); };
        if (!entry.is_object()) return bad("not an object");

        // Stays empty when neither member is a string, and also when the hex of key_bytes is
        // malformed; both end as "no key".
        std::optional<std::string> key;
        if (entry.contains("key") && entry["key"].is_string())
            key = entry["key"].get<std::string>();
        else if (entry.contains("key_bytes") && entry["key_bytes"].is_string())
            key = FromHex(entry["key_bytes"].get<std::string>());
        if (!key) return bad("no key");
        // Compares decoded keys, so "key": "A" and "key_bytes": "41" in two entries count as the
        // same key.
        if (entries.contains(*key)) return bad("a key seen twice");

        std::optional<Entry> value;
        // Counts every member besides the key, known or not. An entry with both an int and a float
        // is refused, and so is one with an extra unknown member.
        int kinds = 0;
        for (const auto& [member, v] : entry.items()) {
            if (member == "key" || member == "key_bytes") continue;
            ++kinds;
            // A member of a known name with an unusable value leaves value empty, and the check
            // after the loop refuses the entry. For floats the range is tested before narrowing,
            // since converting a double beyond float's range is undefined.
            if (member == "int") {
                if (auto i = Int32Of(v)) value = *i;
            } else if (member == "float" && v.is_number() &&
                       std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
                value = static_cast<float>(v.get<double>());
            else if (member == "float_bits" && v.is_string()) {
                auto bits = FromHex(v.get<std::string>());
                if (bits && bits->size() == 4) {
                    // The first hex pair is the highest byte, matching the {:08x} that Serialize()
                    // writes: "7fc00000" is read as 7f, c0, 00, 00 and shifts together to
                    // 0x7fc00000, a NaN.
                    uint32_t pattern = 0;
                    for (unsigned char b : *bits)
                        pattern = pattern << 8 | b;
                    value = std::bit_cast<float>(pattern);
                }
            } else if (member == "string" && v.is_string())
                value = v.get<std::string>();
            else if (member == "string_bytes" && v.is_string()) {
                if (auto bytes = FromHex(v.get<std::string>())) value = std::move(*bytes);
            }
        }
        if (kinds != 1 || !value) return bad("no single value of a known type");
        entries.emplace(std::move(*key), std::move(*value));
        ++index;
    }
    return entries;
}

// --- files -----------------------------------------------------------------------------------------

enum class ReadResult { Read, Absent, Failed };

// The shift turns the limit from bytes back to MiB for the message: (16 << 20) >> 20 is 16.
std::string TooLarge(uintmax_t bytes) {
    return fmt::format("{} bytes, over the {} MiB a preferences file may hold", bytes, MaxFileBytes >> 20);
}

// Why a file of this kind and size is not one we read, or nullopt.
std::optional<std::string> Unreadable(const struct stat& info) {
    // The kind is tested before the size, because st_size is meaningful as a content length only
    // for a regular file.
    if (S_ISFIFO(info.st_mode)) return std::string("a FIFO, not a regular file");
    if (S_ISDIR(info.st_mode)) return std::string("a folder, not a regular file");
    if (!S_ISREG(info.st_mode)) return std::string("not a regular file");
    if (static_cast<uintmax_t>(info.st_size) > MaxFileBytes) return TooLarge(static_cast<uintmax_t>(info.st_size));
    return std::nullopt;
}

// Why the folder cannot hold our files (a symlink loop, a file in its place), or nullopt. A
// missing folder is fine: the first write makes it.
std::optional<std::string> FolderProblem(const fs::path& folder) {
    // stat follows symlinks, so a link to a folder passes, while a loop of links fails with its
    // errno text as the reason.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return errno == ENOENT ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    if (!S_ISDIR(info.st_mode)) return std::string("not a folder");
    return std::nullopt;
}

// Absent is kept apart from Failed because Load() sets a bad file aside but has nothing to move
// for a missing one. On Failed, why holds the reason.
ReadResult ReadFile(const fs::path& path, std::string& text, std::string& why) {
    // Looked at before opening: opening a FIFO would wait for a writer for ever.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return ReadResult::Absent;
        why = std::strerror(errno);
        return ReadResult::Failed;
    }
    if (auto bad = Unreadable(info)) {
        why = std::move(*bad);
        return ReadResult::Failed;
    }
    // O_NONBLOCK and a second look in case the file was swapped after the stat.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Absent;
        why = std::strerror(errno);
        return ReadResult::Failed;
    }
    std::optional<std::string> bad;
    // Checks the opened descriptor rather than the path, so the verdict holds for the very file
    // that is read below.
    if (::fstat(fd, &info) != 0)
        bad = std::strerror(errno);
    else
        bad = Unreadable(info);
    text.clear();
    char buffer[16384];
    // Runs until end of file or the first problem; a read interrupted by a signal is repeated. The
    // size is checked after each chunk, so text outgrows the limit by at most one buffer.
    while (!bad) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) bad = std::strerror(errno);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > MaxFileBytes) bad = TooLarge(text.size()); // it grew since the look
    }
    ::close(fd);
    if (bad) {
        why = std::move(*bad);
        text.clear();
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

// write may take only part of the text, so the rest is offered again until nothing is left. On a
// write error errno is left for the caller to report.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Replaces `path` by a file holding `text`, or leaves it as it was.
bool WriteAtomically(const fs::path& path, std::string_view text, std::string& why) {
    // The temp file lies in the same folder because rename cannot cross file systems. The process
    // id keeps two running processes from sharing one temp file.
    fs::path temp = fs::path(path).concat(fmt::format(".tmp{}", ::getpid()));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok;
    // Needs at least two bytes so that both halves hold something: 5 bytes are written as 2, then
    // the hook runs, then 3.
    if (MidWriteHook() && text.size() > 1) {
        ok = WriteAll(fd, text.substr(0, text.size() / 2));
        MidWriteHook()();
        ok = ok && WriteAll(fd, text.substr(text.size() / 2));
    } else {
        ok = WriteAll(fd, text);
    }
    // fsync before rename: otherwise a power cut can leave the new name on empty blocks.
    ok = ok && ::fsync(fd) == 0;
    // Taken before close, which may overwrite errno.
    if (!ok) why = std::strerror(errno);
    // Some file systems report a failed write only at close, so that counts as a failure too. An
    // earlier reason is kept.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    // The step that makes the new text visible: other readers find either the old file or the
    // complete new one under this name.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a power cut. It is best effort: the
    // new file is already in place, so a failure here does not fail the write.
    if (int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Keeps the current good file as the backup, by hard link when the file system has them.
bool KeepBackup(const fs::path& file, std::string_view contents, std::string& why) {
    fs::path backup = BackupOf(file);
    // link() refuses an existing name, so the link is made under a temp name, cleared first of any
    // leftover, and then renamed over the old backup. There is no moment without a backup.
    fs::path link = fs::path(backup).concat(fmt::format(".tmp{}", ::getpid()));
    ::unlink(link.c_str());
    // Both names now share one file. The later write of the main file puts a new file under its
    // name rather than changing this one, so the backup keeps the old contents. If linking or
    // renaming fails, contents is written out as a separate copy.
    if (::link(file.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), backup.c_str()) == 0) return true;
        ::unlink(link.c_str());
    }
    return WriteAtomically(backup, contents, why);
}

// Moves an unreadable file out of the way, never over another kept file.
fs::path SetAside(const fs::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                                    local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    fs::path aside = fs::path(path).concat(".corrupt-" + stamp);
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as taken. A second file
    // set aside within the same second gets the suffix -2, the next -3.
    for (int n = 2; fs::exists(fs::symlink_status(aside, error)); ++n)
        aside = fs::path(path).concat(fmt::format(".corrupt-{}-{}", stamp, n));
    fs::rename(path, aside, error);
    if (error) {
        Log::Error(
            fmt::format("cannot move {} aside to {}: {}", path.string(), aside.filename().string(), error.message()));
        // An empty path tells Load() that the file is still in its old place, and its message then
        // says so.
        return {};
    }
    return aside;
}

// Temp files of writes that a kill interrupted.
void RemoveStaleTemps(const fs::path& file) {
    std::error_code error;
    // Matches temp files of any process id, such as prefs.json.tmp123 and prefs.json.bak.tmp123.
    // The backup and the files set aside do not match.
    std::string prefix = file.filename().string();
    // The non-throwing increment: an odd folder must not make the load throw.
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // Separate from error, which ends the loop: one file that cannot be removed must not stop
        // the rest.
        std::error_code ignored;
        if (name.starts_with(prefix + ".tmp") || name.starts_with(prefix + ".bak.tmp")) fs::remove(it->path(), ignored);
    }
}

// entries is filled only for Good and why only for Bad. For Good, text is the exact file content,
// which Load() keeps as onDisk.
struct FileRead {
    enum class State { Good, Absent, Bad } state;
    Entries entries;
    std::string text;
    std::string why;
};

// Folds read failures and parse failures into Bad, so Load() treats an unopenable file and a
// malformed one alike.
FileRead LoadFrom(const fs::path& path) {
    FileRead result{FileRead::State::Absent, {}, {}, {}};
    switch (ReadFile(path, result.text, result.why)) {
    case ReadResult::Absent:
        return result;
    case ReadResult::Failed:
        result.state = FileRead::State::Bad;
        return result;
    case ReadResult::Read:
        break;
    }
    auto parsed = Deserialize(result.text);
    if (auto* why = std::get_if<std::string>(&parsed)) {
        result.state = FileRead::State::Bad;
        result.why = std::move(*why);
    } else {
        result.state = FileRead::State::Good;
        result.entries = std::move(std::get<Entries>(parsed));
    }
    return result;
}

void Load() {
    Store& s = S();
    s = Store{};
    // Set before anything can fail, so a failed load counts as done and is not repeated, and
    // logged again, at every access.
    s.loaded = true;
    s.file = Paths::DataDir() / FileName;
    // A folder that cannot be reached (a symlink loop, a file in its place) holds nothing to read
    // or set aside; say so once, and let the writes report their own failure.
    if (auto problem = FolderProblem(s.file.parent_path())) {
        Log::Error(fmt::format("preferences folder {} cannot be used ({}); starting with no saved preferences",
                               s.file.parent_path().string(), *problem));
        return;
    }
    RemoveStaleTemps(s.file);

    FileRead current = LoadFrom(s.file);
    // With a good main file the backup is not even opened, so damage to it goes unnoticed here.
    if (current.state == FileRead::State::Good) {
        s.entries = std::move(current.entries);
        s.onDisk = std::move(current.text);
        return;
    }

    fs::path backupPath = BackupOf(s.file);
    FileRead backup = LoadFrom(backupPath);
    // onDisk stays empty on this path. The next Save() therefore skips KeepBackup() and leaves the
    // backup just read in place while it writes a new main file. Nothing is marked dirty, so that
    // write waits for a change or an explicit Save().
    if (backup.state == FileRead::State::Good) s.entries = std::move(backup.entries);

    if (current.state == FileRead::State::Bad) {
        fs::path aside = SetAside(s.file);
        std::string next = backup.state == FileRead::State::Good
                               ? fmt::format("using the backup {}", backupPath.string())
                               : std::string("starting with no saved preferences");
        Log::Error(fmt::format("preferences file {} is unreadable ({}); kept it as {}, {}", s.file.string(),
                               current.why, aside.empty() ? std::string("it is") : aside.filename().string(), next));
    } else if (backup.state == FileRead::State::Good) {
        Log::Info(
            fmt::format("preferences file {} is missing; using the backup {}", s.file.string(), backupPath.string()));
    }
    // Reached only without a good main file. Moving the bad backup away keeps it from being
    // overwritten by the next backup.
    if (backup.state == FileRead::State::Bad) {
        fs::path aside = SetAside(backupPath);
        Log::Error(fmt::format("preferences backup {} is unreadable ({}); kept it as {}", backupPath.string(),
                               backup.why, aside.empty() ? std::string("it is") : aside.filename().string()));
    }
}

Store& Ready() {
    // Lives outside Store so that a reset does not register the hooks a second time.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Changes made before this phase collapse into one write. The focus and quit hooks cover
        // changes that the end of a frame has not flushed yet.
        FrameHooks::Add(FramePhase::EndOfFrame, [] { Preferences::FlushIfDirty(); });
        Application::OnFocusChanged.Add([](bool focused) {
            if (!focused) Preferences::FlushIfDirty();
        });
        Application::OnQuitting.Add([] { Preferences::FlushIfDirty(); });
    }
    if (!S().loaded) Load();
    return S();
}

// Marks the store dirty only on a real change, since each dirty flush rewrites the whole file. A
// value of another type under the same key is replaced, type included.
template <class T> void Set(std::string_view key, T value) {
    Store& s = Ready();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        s.entries.emplace(std::string(key), Entry(std::move(value)));
    } else {
        // Same bits, same text: nothing to write. (== would call a float NaN changed forever.)
        if (const T* old = std::get_if<T>(&it->second)) {
            // Comparing bits also tells 0.f from -0.f, so changing one to the other is written.
            if constexpr (std::is_same_v<T, float>) {
                if (std::bit_cast<uint32_t>(*old) == std::bit_cast<uint32_t>(value)) return;
            } else if (*old == value) {
                return;
            }
        }
        it->second = std::move(value);
    }
    s.dirty = true;
}

// Null both for a missing key and for one holding another type. The pointer leads into the map and
// must not be kept across a change to the entries; the getters copy from it at once.
template <class T> const T* Find(std::string_view key) {
    Store& s = Ready();
    auto it = s.entries.find(key);
    return it == s.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

// No conversion between types: after SetFloat("x", 2.f), GetInt("x", 7) returns 7.
int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::move(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

bool Preferences::HasKey(std::string_view key) {
    // True for a value of any type, so a getter of another type can still return its default for
    // this key.
    return Ready().entries.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Store& s = Ready();
    // Deleting a key that is not there leaves the store as it was and causes no write.
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        s.entries.erase(it);
        s.dirty = true;
    }
}

void Preferences::DeleteAll() {
    Store& s = Ready();
    if (s.entries.empty()) return;
    s.entries.clear();
    s.dirty = true;
}

// Writes even when nothing is dirty. Returns false when the file could not be replaced; the
// entries in memory are kept either way.
bool Preferences::Save() {
    Store& s = Ready();
    std::string text = Serialize(s.entries);
    std::string why;
    std::error_code error;
    // The error is not examined: if the folder is still missing, the write below fails and reports
    // why.
    fs::create_directories(s.file.parent_path(), error);
    bool written = false;
    if (text.size() > MaxFileBytes) {
        // The next start would refuse such a file and fall back to an older one.
        why = "the entries take " + TooLarge(text.size());
    } else {
        // Must come before the main file is replaced, because the hard link has to catch the old
        // contents.
        if (s.onDisk) {
            // Without a backup the new file still replaces the old one atomically, so go on.
            bool kept = KeepBackup(s.file, *s.onDisk, why);
            if (!kept && !s.lastBackupFailed)
                Log::Error(fmt::format("cannot keep the preferences backup {}: {}", BackupOf(s.file).string(), why));
            s.lastBackupFailed = !kept;
        }
        written = WriteAtomically(s.file, text, why);
    }
    if (!written) {
        // Once per run of failures: a full disk would otherwise log every frame.
        if (!s.lastWriteFailed)
            Log::Error(fmt::format("cannot write the preferences file {}: {}; will retry", s.file.string(), why));
        s.lastWriteFailed = true;
        // Makes the next flush try again, even when this Save() was called with nothing dirty.
        s.dirty = true;
        return false;
    }
    if (s.lastWriteFailed) Log::Info(fmt::format("preferences file {} written again", s.file.string()));
    s.lastWriteFailed = false;
    // What was just written becomes the backup of the next Save().
    s.onDisk = std::move(text);
    s.dirty = false;
    return true;
}

// Does nothing before the first load, so a run that never touches preferences neither reads nor
// writes the file.
void Preferences::FlushIfDirty() {
    if (S().loaded && S().dirty) Save();
}

bool Preferences::IsDirty() {
    return S().loaded && S().dirty;
}

// Goes through Ready(), so asking for the path also loads the preferences.
fs::path Preferences::FilePath() {
    return Ready().file;
}

void Preferences::SetMidWriteHookForTests(std::function<void()> hook) {
    MidWriteHook() = std::move(hook);
}

// Drops unsaved changes and loads again from disk, asking for the data folder anew. The mid-write
// hook is not part of Store and stays set.
void Preferences::ResetForTests() {
    S() = Store{};
    Ready();
}

} // namespace engine
