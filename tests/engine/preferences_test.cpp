#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/application.h"
#include "engine/frame_hooks.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { Preferences::ResetForTests(); }
    ~PreferencesTest() override { Preferences::ResetForTests(); }

    fs::path File() const { return dirs.dataDir() / "prefs.json"; }
    fs::path Backup() const { return dirs.dataDir() / "prefs.json.bak"; }
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(dirs.dataDir()))
            if (item.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(item.path());
        return found;
    }
    // What a fresh run of the game reads.
    void Restart() { Preferences::ResetForTests(); }
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(dirs.dataDir()))
            if (item.path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(item.path().filename().string());
        return found;
    }
    // A saved file holding a=1 and, over it, a saved a=2: the backup holds a=1.
    std::string SaveTwoStates() {
        Preferences::SetInt("a", 1);
        EXPECT_TRUE(Preferences::Save());
        Preferences::SetInt("a", 2);
        EXPECT_TRUE(Preferences::Save());
        return TempXdgDirs::ReadFile(Backup());
    }

    TempXdgDirs dirs; // first: the store must load from here
    LogCapture log;
};

TEST_F(PreferencesTest, AKeyHoldsOneTypeOfEntry) {
    Preferences::SetInt("k", 3);
    EXPECT_EQ(Preferences::GetFloat("k", 7.f), 7.f);
    EXPECT_EQ(Preferences::GetString("k", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("k"), 3);

    Preferences::SetString("k", "text"); // another type replaces the entry
    EXPECT_EQ(Preferences::GetInt("k", -1), -1);
    EXPECT_EQ(Preferences::GetString("k"), "text");

    Preferences::Save();
    Restart();
    EXPECT_TRUE(Preferences::HasKey("k"));
    EXPECT_EQ(Preferences::GetString("k"), "text");
    Preferences::DeleteKey("k");
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_EQ(Preferences::GetString("k", "gone"), "gone");
}

TEST_F(PreferencesTest, WrittenAtTheEndOfAFrameThatChangedItAndAtFocusLossAndQuit) {
    Preferences::SetInt("Levelint", 4);
    EXPECT_FALSE(fs::exists(File()));
    FrameHooks::Run(FramePhase::EndOfFrame);
    EXPECT_FALSE(Preferences::IsDirty());
    Restart();
    EXPECT_EQ(Preferences::GetInt("Levelint"), 4);

    Preferences::SetInt("Levelint", 4); // the same value changes nothing
    EXPECT_FALSE(Preferences::IsDirty());

    Preferences::SetInt("Levelint", 5);
    Application::OnFocusChanged.Invoke(true);
    EXPECT_TRUE(Preferences::IsDirty());
    Application::OnFocusChanged.Invoke(false);
    EXPECT_FALSE(Preferences::IsDirty());

    Preferences::DeleteAll();
    Application::OnQuitting.Invoke();
    EXPECT_FALSE(Preferences::IsDirty());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("Levelint"));
}

TEST_F(PreferencesTest, FloatsComeBackBitForBit) {
    const uint32_t Patterns[] = {
        std::bit_cast<uint32_t>(0.1f),
        std::bit_cast<uint32_t>(-0.f),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min()),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::max()),
        std::bit_cast<uint32_t>(std::numeric_limits<float>::lowest()),
        std::bit_cast<uint32_t>(1.f / 3.f),
        0x7f800000u, // +infinity
        0xff800000u, // -infinity
        0x7fc00001u, // NaN with a payload
        0xffbfffffu, // signalling NaN
    };
    // Built by append: GCC 12 at -O3 warns falsely on "f" + std::to_string(i).
    const auto key = [](size_t i) { return std::string("f").append(std::to_string(i)); };
    for (size_t i = 0; i < std::size(Patterns); ++i)
        Preferences::SetFloat(key(i), std::bit_cast<float>(Patterns[i]));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    for (size_t i = 0; i < std::size(Patterns); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat(key(i))), Patterns[i]);
    }
}

TEST_F(PreferencesTest, AnyTextComesBackByteForByte) {
    std::vector<std::string> texts = {
        "",
        std::string("nul\0inside", 10),
        "ünïcödé ✓ 😀",
        "quotes \" backslash \\ newline \n tab \t bell \x07",
        "\xff\xfe not UTF-8",
        "\xc0\x80",     // an overlong NUL
        "\xed\xa0\x80", // a UTF-16 surrogate written as UTF-8
        "\xe2\x82",     // cut inside a character
        "\x80",
    };
    std::mt19937 random(7);
    for (int i = 0; i < 100; ++i) {
        std::string bytes(random() % 40, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        texts.push_back(bytes);
    }
    for (size_t i = 0; i < texts.size(); ++i)
        Preferences::SetString("s" + std::to_string(i), texts[i]);
    Preferences::SetInt("\xff key that is not UTF-8", 9);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Preferences::GetString("s" + std::to_string(i), "missing"), texts[i]);
    }
    EXPECT_EQ(Preferences::GetInt("\xff key that is not UTF-8"), 9);
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndTheBackupTakesOver) {
    struct BadFile {
        const char* what;
        std::string contents; // "" keeps the real file cut in half
    };
    const BadFile Cases[] = {
        {"truncated", ""},
        {"empty", std::string()},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xd8", 18)},
        {"not an object", "[1, 2, 3]"},
        {"entries of the wrong type", R"({"entries": 5})"},
        {"an int that is text", R"({"entries": [{"key": "a", "int": "3"}]})"},
        {"an int out of range", R"({"entries": [{"key": "a", "int": 4294967296}]})"},
        {"an int that wraps", R"({"entries": [{"key": "a", "int": 18446744073709551615}]})"},
        {"a float out of range", R"({"entries": [{"key": "a", "float": 1e300}]})"},
        {"a number beyond the double range", R"({"entries": [{"key": "a", "float": 1e999}]})"},
        {"deep nesting, then more members", "{\"deep\": " + std::string(100000, '[') + std::string(100000, ']') +
                                                ", \"entries\": [{\"key\": \"a\", \"int\": 5}]}"},
    };
    for (size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(Cases[i].what);
        fs::remove_all(dirs.dataDir());
        Restart();
        Preferences::SetInt("a", 1);
        ASSERT_TRUE(Preferences::Save()); // the good copy that will be the backup
        Preferences::SetInt("a", 2);
        Preferences::SetString("filler", std::string(200, 'x'));
        ASSERT_TRUE(Preferences::Save());
        std::string backup = TempXdgDirs::ReadFile(Backup());

        std::string bad = Cases[i].contents;
        if (i == 0) bad = TempXdgDirs::ReadFile(File()).substr(0, TempXdgDirs::ReadFile(File()).size() / 2);
        TempXdgDirs::WriteFile(File(), bad);

        log.Clear();
        Restart();
        EXPECT_EQ(Preferences::GetInt("a"), 1);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(File().string()));
        auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempXdgDirs::ReadFile(aside[0]), bad);

        // The next write makes a new file and leaves the good backup alone.
        Preferences::SetInt("a", 3);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(TempXdgDirs::ReadFile(Backup()), backup);
        Restart();
        EXPECT_EQ(Preferences::GetInt("a"), 3);
    }
}

// Opening a FIFO waits for a writer; a huge file would be read whole. Neither may hold up the start
// or cost the progress in the backup.
TEST_F(PreferencesTest, AFileThatIsNotAPlainOneIsKeptAsideWithoutWaitingAndTheBackupTakesOver) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case Cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a link to a FIFO",
         [](const fs::path& p) {
             fs::path fifo = fs::path(p).concat(".fifo");
             ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
             fs::create_symlink(fifo, p);
         }},
        {"a file over 16 MiB",
         [](const fs::path& p) {
             TempXdgDirs::WriteFile(p, R"({"entries": [{"key": "a", "int": 7}], "pad": ")");
             fs::resize_file(p, (16u << 20) + 1); // sparse: costs no disk
         }},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dirs.dataDir());
        Restart();
        std::string backup = SaveTwoStates();
        fs::remove(File());
        c.make(File());

        // Should the load open the FIFO, this writer lets it go on, and the test fails instead of hanging.
        std::atomic<bool> loaded = false;
        std::thread watchdog([&] {
            for (int i = 0; i < 200 && !loaded; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (loaded) return;
            ADD_FAILURE() << "the load waited on the file";
            for (const fs::path& fifo : {File(), fs::path(File()).concat(".fifo")})
                if (int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
        });
        log.Clear();
        Restart();
        loaded = true;
        watchdog.join();

        EXPECT_EQ(Preferences::GetInt("a"), 1);
        EXPECT_EQ(log.Count("unreadable"), 1);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(SetAside().size(), 1u); // kept, never deleted
        EXPECT_FALSE(fs::exists(fs::symlink_status(File())));
        Preferences::SetInt("a", 3);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(TempXdgDirs::ReadFile(Backup()), backup);
    }
}

TEST_F(PreferencesTest, ADataFolderThatIsASymlinkLoopRunsOnDefaultsWithOneError) {
    fs::remove_all(dirs.dataDir());
    fs::create_directory_symlink(dirs.dataDir(), dirs.dataDir()); // points at itself
    log.Clear();
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(log.Count("preferences folder"), 1);
    Preferences::SetInt("a", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Count("cannot write the preferences file"), 1);
    fs::remove(dirs.dataDir());
}

// What the next start would refuse is never written over the good file.
TEST_F(PreferencesTest, EntriesTooLargeForAFileAreNotWritten) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    std::string good = TempXdgDirs::ReadFile(File());
    Preferences::SetString("huge", std::string((16u << 20) + 1, 'x'));
    log.Clear();
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log.ContainsError("16 MiB"));
    EXPECT_TRUE(TempXdgDirs::ReadFile(File()) == good) << "the good file was replaced";
    EXPECT_TRUE(Preferences::IsDirty());
    Preferences::DeleteKey("huge");
    EXPECT_TRUE(Preferences::Save());
}

// The file size limit makes the write itself fail, as a full disk would.
TEST_F(PreferencesTest, AFailedSaveLeavesThePreviousFileAsItWasAndNoTemporaryFile) {
    const rlim_t Limits[] = {0, 100}; // the first bytes fail / a part is written first
    for (rlim_t limit : Limits) {
        SCOPED_TRACE(limit);
        fs::remove_all(dirs.dataDir());
        Restart();
        SaveTwoStates();
        std::string previous = TempXdgDirs::ReadFile(File());
        Preferences::SetString("long", std::string(2000, 'l'));

        struct sigaction ignore {
        }, old{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &old);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
        bool written = Preferences::Save();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::sigaction(SIGXFSZ, &old, nullptr);

        EXPECT_FALSE(written);
        EXPECT_EQ(TempXdgDirs::ReadFile(File()), previous);
        EXPECT_EQ(TempFiles(), std::vector<std::string>{});
        Restart(); // the unsaved change is gone, the previous state is whole
        EXPECT_EQ(Preferences::GetInt("a"), 2);
        EXPECT_FALSE(Preferences::HasKey("long"));
    }
}

TEST_F(PreferencesTest, WithFileAndBackupBothUnreadableItStartsEmptyAndKeepsBoth) {
    TempXdgDirs::WriteFile(File(), "{\"entries\": [");
    TempXdgDirs::WriteFile(Backup(), "garbage");
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(log.Count("unreadable"), 2);
    EXPECT_EQ(SetAside().size(), 2u);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(Backup()));
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheEntriesAndIsTriedAgain) {
    Preferences::SetInt("a", 1);
    fs::create_directories(File()); // a folder where the file should go: every rename fails
    EXPECT_FALSE(Preferences::Save());
    FrameHooks::Run(FramePhase::EndOfFrame);
    EXPECT_EQ(log.Count("cannot write the preferences file"), 1); // not once a frame
    EXPECT_TRUE(Preferences::IsDirty());

    fs::remove(File());
    FrameHooks::Run(FramePhase::EndOfFrame);
    EXPECT_FALSE(Preferences::IsDirty());
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

// A child process saves in a loop and is killed, every other round at a random moment and in the
// rounds between inside a write: the child reports from the writer when half of a new file is
// written and waits there to be killed. After each kill the file must read as one whole state
// (every entry written by the same save) no older than the last one seen.
TEST_F(PreferencesTest, AKillDuringWritesLeavesAWholeEarlierOrLaterState) {
    constexpr int Kills = 200;
    constexpr int Fields = 8;
    const std::string Padding(300, 'p');
    std::mt19937 random(99);
    int lastSeen = 0;

    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE(kill);
        const bool midWrite = kill % 2 == 1;
        const int stopAtWrite = 1 + static_cast<int>(random() % 12); // the backup copy and the file both write
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            Preferences::ResetForTests();
            int writes = 0;
            if (midWrite)
                Preferences::SetMidWriteHookForTests([&] {
                    if (++writes < stopAtWrite) return;
                    char inside = 'w';
                    (void)!::write(report[1], &inside, 1);
                    for (;;)
                        ::pause(); // killed here
                });
            for (int n = Preferences::GetInt("counter");;) {
                ++n;
                Preferences::SetInt("counter", n);
                for (int f = 0; f < Fields; ++f)
                    Preferences::SetString("field" + std::to_string(f), std::to_string(n) + Padding);
                Preferences::SetFloat("half", n * 0.5f);
                Preferences::Save();
            }
        }
        ::close(report[1]);
        if (midWrite) {
            char inside = 0;
            ASSERT_EQ(::read(report[0], &inside, 1), 1) << "the child ended without reaching a write";
        } else {
            usleep(500 + random() % 4000);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ::close(report[0]);
        if (midWrite) {
            ASSERT_FALSE(TempFiles().empty()); // the half-written file is there
        }

        log.Clear();
        Restart();
        ASSERT_FALSE(log.ContainsError("")) << log.lines[0].text;
        EXPECT_EQ(TempFiles(), std::vector<std::string>{}); // what the kill left is cleared away
        int n = Preferences::GetInt("counter");
        ASSERT_GE(n, lastSeen);
        if (n == 0) { // killed before the first save finished: the empty start
            ASSERT_FALSE(Preferences::HasKey("field0"));
            continue;
        }
        for (int f = 0; f < Fields; ++f)
            ASSERT_EQ(Preferences::GetString("field" + std::to_string(f)), std::to_string(n) + Padding);
        ASSERT_EQ(Preferences::GetFloat("half"), n * 0.5f);
        lastSeen = n;
    }
    EXPECT_GT(lastSeen, 0); // the children did write
}

} // namespace
} // namespace engine::test
