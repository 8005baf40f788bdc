#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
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
    for (size_t i = 0; i < std::size(Patterns); ++i)
        Preferences::SetFloat("f" + std::to_string(i), std::bit_cast<float>(Patterns[i]));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    for (size_t i = 0; i < std::size(Patterns); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat("f" + std::to_string(i))), Patterns[i]);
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

// A child process saves in a loop and is killed at random moments. After each kill the file must
// read as one whole state (every entry written by the same save) no older than the last one seen.
TEST_F(PreferencesTest, AKillDuringWritesLeavesAWholeEarlierOrLaterState) {
    constexpr int Kills = 200;
    constexpr int Fields = 8;
    const std::string Padding(300, 'p');
    std::mt19937 random(99);
    int lastSeen = 0;
    int killedMidWrite = 0;

    for (int kill = 0; kill < Kills; ++kill) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences::ResetForTests();
            for (int n = Preferences::GetInt("counter");;) {
                ++n;
                Preferences::SetInt("counter", n);
                for (int f = 0; f < Fields; ++f)
                    Preferences::SetString("field" + std::to_string(f), std::to_string(n) + Padding);
                Preferences::SetFloat("half", n * 0.5f);
                Preferences::Save();
            }
        }
        usleep(500 + random() % 4000);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (const auto& item : fs::directory_iterator(dirs.dataDir()))
            if (item.path().filename().string().find(".tmp") != std::string::npos) ++killedMidWrite;

        SCOPED_TRACE(kill);
        log.Clear();
        Restart();
        ASSERT_FALSE(log.ContainsError("")) << log.lines[0].text;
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
    EXPECT_GT(lastSeen, 0);       // the children did write
    EXPECT_GT(killedMidWrite, 0); // and some kills landed inside a write
}

} // namespace
} // namespace engine::test
