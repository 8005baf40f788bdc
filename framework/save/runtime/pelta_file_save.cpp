#include "framework/save/runtime/pelta_file_save.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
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

} // namespace

bool PeltaFileSave::IsFile(const std::string& filePath) {
    std::error_code error;
    return std::filesystem::is_regular_file(filePath, error);
}

void PeltaFileSave::ReplaceFile(const std::string& filePath, std::string_view bytes) {
    const std::string temporary = filePath + ".tmp";
    {
        FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (file.fd < 0) ThrowErrno("cannot create " + temporary);
        for (size_t written = 0; written < bytes.size();) {
            ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int cause = errno;
                ::unlink(temporary.c_str());
                throw std::system_error(cause, std::generic_category(), "cannot write " + temporary);
            }
            written += static_cast<size_t>(n);
        }
        // On disk before the rename, so a crash leaves the old file or the new one, never half of one.
        if (::fsync(file.fd) != 0) {
            int cause = errno;
            ::unlink(temporary.c_str());
            throw std::system_error(cause, std::generic_category(), "cannot flush " + temporary);
        }
    }
    if (::rename(temporary.c_str(), filePath.c_str()) != 0) {
        int cause = errno;
        ::unlink(temporary.c_str());
        throw std::system_error(cause, std::generic_category(), "cannot replace " + filePath);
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
