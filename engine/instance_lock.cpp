/*
 * Holds an exclusive flock by keeping its descriptor open in g_fd; closing that descriptor is what
 * gives the lock up. Acquire and Release share it, so a process holds one folder at a time.
 */
#include "engine/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

#include "engine/log.h"

namespace engine {
namespace {

int g_fd = -1;

} // namespace

InstanceLock::State InstanceLock::Acquire(const std::filesystem::path& folder) {
    // A repeated call answers Held without looking at `folder`, even if it names another one.
    if (g_fd >= 0) return State::Held;
    std::filesystem::path path = folder / ".lock";
    // Without O_CLOEXEC a program started by exec would inherit the descriptor and could keep the
    // lock after this process ends.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Saved now because the second open may overwrite errno.
    int openError = errno;
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); // a lock needs no write access
    if (fd < 0) {
        Log::Error(fmt::format("cannot open the lock file {} ({}); the game runs, but a second copy on this data "
                               "folder could overwrite its saves",
                               path.string(), std::strerror(openError)));
        return State::Unavailable;
    }
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return State::HeldElsewhere;
        Log::Error(fmt::format("cannot lock {} ({}); the game runs, but a second copy on this data folder could "
                               "overwrite its saves",
                               path.string(), std::strerror(error)));
        return State::Unavailable;
    }
    g_fd = fd;
    return State::Held;
}

void InstanceLock::Release() {
    if (g_fd < 0) return;
    close(g_fd);
    g_fd = -1;
}

} // namespace engine
