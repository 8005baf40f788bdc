#include "framework/save/runtime/pelta_file_save.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>

namespace Pelta::Save {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor on every path out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The writer's process id in a temporary name of ours, "<file>.tmp-<pid>-<n>"; 0 for any other name.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    unsigned serial = 0;
    const char* end = name.data() + name.size();
    auto [afterPid, pidError] = std::from_chars(name.data(), end, pid);
    if (pidError != std::errc() || afterPid == end || *afterPid != '-') return 0;
    auto [afterSerial, serialError] = std::from_chars(afterPid + 1, end, serial);
    return serialError == std::errc() && afterSerial == end ? pid : 0;
}

// A kill between create and rename leaves a temporary file under its writer's name; clear those
// of writers that no longer run, so kills do not pile them up. A live writer's is never touched.
void RemoveLeftTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t writer = WriterOf(it->path().filename().string(), prefix);
        if (writer <= 0 || writer == ::getpid()) continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue; // running, or not ours to judge
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace

bool PeltaFileSave::IsFile(const std::string& filePath) {
    std::error_code error;
    return std::filesystem::is_regular_file(filePath, error);
}

void PeltaFileSave::ReplaceFile(const std::string& filePath, std::string_view bytes) {
    // Through a link its target is replaced and the link stays; the temporary file goes beside
    // the target, so the rename never crosses file systems.
    const std::filesystem::path target = LinkTarget(filePath);
    std::string temporary;
    FileDescriptor file{-1};
    // A name of our own that no other file has: O_EXCL never opens, let alone truncates, a neighbour.
    static unsigned counter = 0;
    for (int attempt = 0; file.fd < 0; ++attempt) {
        temporary = fmt::format("{}.tmp-{}-{}", target.string(), ::getpid(), counter++);
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file.fd < 0 && (errno != EEXIST || attempt == 100)) ThrowErrno("cannot create " + temporary);
    }
    auto fail = [&](const std::string& what) {
        int cause = errno;
        ::unlink(temporary.c_str());
        throw std::system_error(cause, std::generic_category(), what);
    };
    // The file keeps the permissions it had (a private 0600 file stays private).
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(file.fd, existing.st_mode & 07777) != 0)
        fail("cannot set the mode of " + temporary);
    for (size_t written = 0; written < bytes.size();) {
        ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("cannot write " + temporary);
        written += static_cast<size_t>(n);
    }
    // On disk before the rename, so a crash leaves the old file or the new one, never half of one.
    if (::fsync(file.fd) != 0) fail("cannot flush " + temporary);
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail("cannot replace " + target.string());
    RemoveLeftTemporaries(target);
}

std::filesystem::path PeltaFileSave::LinkTarget(const std::string& filePath) {
    namespace fs = std::filesystem;
    fs::path path = filePath;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        if (hops == 40) throw std::system_error(ELOOP, std::generic_category(), "cannot follow " + filePath);
        fs::path next = fs::read_symlink(path); // throws filesystem_error, logged by the writer
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

std::string PeltaFileSave::ReadWholeFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) ThrowErrno("cannot open " + filePath);
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) ThrowErrno("cannot read " + filePath);
    return contents.str();
}

void PeltaFileSave::ThrowNoOperation(const char* what) const {
    throw engine::MissingReferenceError(
        fmt::format("PeltaFileSave: no {} for file format {}", what, static_cast<int32_t>(fileFormat)));
}

} // namespace Pelta::Save
