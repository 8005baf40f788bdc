// Points XDG_DATA_HOME and XDG_CONFIG_HOME at fresh temp folders for the life of the object, so a
// test reads and writes no real user file; the previous values come back afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine::test {

class TempXdgDirs {
public:
    TempXdgDirs() {
        // mkdtemp overwrites the trailing X characters in the buffer it is given, so the path is
        // first built as a mutable string and then used as the result.
        std::string pattern = (std::filesystem::temp_directory_path() / "hexstack-e-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        Swap("XDG_DATA_HOME", root / "data", _oldData);
        Swap("XDG_CONFIG_HOME", root / "config", _oldConfig);
    }
    ~TempXdgDirs() {
        // The variables go back before the folder is deleted, so they do not name a missing
        // folder. The error_code overload keeps a failed delete from throwing out of the
        // destructor.
        Restore("XDG_DATA_HOME", _oldData);
        Restore("XDG_CONFIG_HOME", _oldConfig);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would restore the variables and delete the same folder a second time.
    TempXdgDirs(const TempXdgDirs&) = delete;
    TempXdgDirs& operator=(const TempXdgDirs&) = delete;

    std::filesystem::path dataDir() const { return root / "data" / "hexstack"; }
    std::filesystem::path configDir() const { return root / "config" / "hexstack"; }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root;

private:
    static void Swap(const char* name, const std::filesystem::path& value, std::optional<std::string>& old) {
        // getenv gives null for an unset variable and old then stays empty, while a variable set
        // to an empty string is stored as one. The text is copied before setenv can invalidate the
        // pointer.
        if (const char* current = std::getenv(name)) old = current;
        setenv(name, value.c_str(), 1);
    }
    static void Restore(const char* name, const std::optional<std::string>& old) {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> _oldData, _oldConfig;
};

} // namespace engine::test
