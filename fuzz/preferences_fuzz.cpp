// The preferences load: the input is prefs.json in a data folder of its own. A file is read or set
// aside with one logged error, never more; what was read saves and loads back to the same file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

fs::path DataFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "hexstack-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::path(std::getenv("XDG_DATA_HOME")), ignored);
        });
        fuzz::QuietLog();
        return fs::path(pattern) / "hexstack";
    }();
    return folder;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path folder = DataFolder();
    std::error_code ignored;
    fs::remove_all(folder, ignored); // set-aside files of earlier inputs would pile up
    fs::create_directories(folder);
    std::ofstream(folder / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    engine::LogCapture log;
    engine::Preferences::ResetForTests();
    FUZZ_CHECK(log.lines.size() <= 1, "more than one line for one bad file");
    if (!log.lines.empty()) return 0;

    FUZZ_CHECK(engine::Preferences::Save(), "what was read cannot be written");
    std::string saved = Contents(engine::Preferences::FilePath());
    engine::Preferences::ResetForTests();
    FUZZ_CHECK(log.lines.empty(), "what was written cannot be read");
    FUZZ_CHECK(engine::Preferences::Save(), "what was read cannot be written again");
    FUZZ_CHECK(Contents(engine::Preferences::FilePath()) == saved, "the entries changed on the way round");
    return 0;
}
