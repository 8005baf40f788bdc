/*
 * Writes and reads values through PeltaFileSave in binary, XML and JSON, inside a new temporary
 * folder for each test. A missing file gives the caller's default in silence, while an unreadable
 * one gives the type's own default and a log line. Failed writes are logged and leave the old file
 * whole. The last tests fix what a write may touch on disk: it keeps modes and links, spares
 * neighbours and removes temporary files whose writers have died.
 */
#include "framework/save/runtime/pelta_file_save.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/log.h"

using namespace Pelta::Save;
namespace fs = std::filesystem;

namespace {

struct Progress {
    int level = 0;
    float best = 0.f;
    std::string name;
    std::vector<int> stars;
    bool operator==(const Progress&) const = default;
    // One function serves both reading and writing. CEREAL_NVP stores each field under its member
    // name in XML and JSON, so renaming a member changes those files.
    template <class Archive> void serialize(Archive& archive) {
        archive(CEREAL_NVP(level), CEREAL_NVP(best), CEREAL_NVP(name), CEREAL_NVP(stars));
    }
};

// Writing it throws: a value the serialiser cannot write.
struct Unwritable {
    int value = 0;
    // Saving and loading are split so that only the write fails.
    template <class Archive> void save(Archive&) const { throw cereal::Exception("this value cannot be written"); }
    template <class Archive> void load(Archive& archive) { archive(CEREAL_NVP(value)); }
};

const FileFormat Formats[] = {FileFormat::Binary, FileFormat::Xml, FileFormat::Json};

// Lets a test compare a file's bytes with the serialiser's direct output for the same format.
// Callers pass only the three values in Formats; anything else would end up as Json.
engine::SerialForm FormOf(FileFormat format) {
    switch (format) {
    case FileFormat::Binary:
        return engine::SerialForm::Binary;
    case FileFormat::Xml:
        return engine::SerialForm::Xml;
    case FileFormat::Json:
        break;
    }
    return engine::SerialForm::Json;
}

class FileSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs this writable string, which
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "pelta_file_save_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string PathOf(const char* name) const { return (dir / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    engine::LogCapture log;
    // The name mixes a non-ASCII letter, quotes and markup characters, which XML and JSON must
    // escape and restore. 1.25 is exact in binary, so comparing the float for equality holds, and
    // the unsorted stars would show a change of order.
    const Progress sample{7, 1.25f, "Åsa \"<&>\"", {3, 1, 2}};
};

} // namespace

TEST_F(FileSaveTest, EachFormatReadsBackWhatItWrote) {
    for (FileFormat format : Formats) {
        SCOPED_TRACE(static_cast<int>(format));
        PeltaFileSave save(format);
        std::string path = PathOf("progress.sav");
        save.WriteToFile(path, sample);
        EXPECT_EQ(save.ReadFromFile<Progress>(path), sample);
        // The same path now takes a value of another type, so this also covers overwriting.
        save.WriteToFile(path, std::map<std::string, int>{{"a", 1}});
        EXPECT_EQ((save.ReadFromFile<std::map<std::string, int>>(path)), (std::map<std::string, int>{{"a", 1}}));
    }
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(fs::exists(PathOf("progress.sav.tmp")));
}

TEST_F(FileSaveTest, NoFileGivesTheDefaultWithoutALogLine) {
    PeltaFileSave save(FileFormat::Json);
    const Progress fallback{2, 0.f, "fallback", {}};
    EXPECT_EQ(save.ReadFromFile<Progress>(PathOf("missing.json"), fallback), fallback);
    // With no default passed, the result is a value-initialised Progress.
    EXPECT_EQ(save.ReadFromFile<Progress>(PathOf("missing.json")), Progress{});
    EXPECT_EQ(save.ReadFromFile<int>(dir.string(), 5), 5); // a folder is no file
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileSaveTest, ReadingAnotherFormatLogsAndGivesTheTypesDefault) {
    for (FileFormat writer : Formats) {
        for (FileFormat reader : Formats) {
            // Leaves the six mixed pairs; equal formats are covered by the round-trip test.
            if (writer == reader) continue;
            SCOPED_TRACE(std::to_string(static_cast<int>(writer)) + " read as " +
                         std::to_string(static_cast<int>(reader)));
            std::string path = PathOf("mixed.sav");
            PeltaFileSave(writer).WriteToFile(path, sample);
            log.Clear();
            // The default value is only for a missing file; an unreadable one gives Progress{}.
            EXPECT_EQ(PeltaFileSave(reader).ReadFromFile<Progress>(path, sample), Progress{});
            EXPECT_EQ(log.Count("Error while loading: Read ERRORS-file.\n"), 1);
        }
    }
}

TEST_F(FileSaveTest, DamagedOrEmptyFilesLogTheLoadingError) {
    // The last text begins like proper JSON but stops before its closing brace, so a reader that
    // accepts a good beginning would be caught.
    const char* contents[] = {"", "garbage", "{\"type\": \"int\""};
    for (FileFormat format : Formats) {
        for (const char* text : contents) {
            SCOPED_TRACE(std::to_string(static_cast<int>(format)) + " '" + text + "'");
            std::string path = PathOf("damaged.sav");
            std::ofstream(path, std::ios::binary) << text;
            log.Clear();
            // The result is 0, the default of int, and not the 9 passed in, which is kept for a
            // missing file.
            EXPECT_EQ(PeltaFileSave(format).ReadFromFile<int>(path, 9), 0);
            EXPECT_TRUE(log.ContainsError("Error while loading: Read ERRORS-file.\n"));
        }
    }
    // Of the right form but another type.
    std::string path = PathOf("typed.json");
    PeltaFileSave(FileFormat::Json).WriteToFile(path, 12);
    EXPECT_EQ(PeltaFileSave(FileFormat::Json).ReadFromFile<Progress>(path), Progress{});
    EXPECT_TRUE(log.ContainsError("Error while loading: Read ERRORS-file.\n"));
}

TEST_F(FileSaveTest, AFailedWriteLogsAndKeepsThePreviousFile) {
    for (FileFormat format : Formats) {
        SCOPED_TRACE(static_cast<int>(format));
        PeltaFileSave save(format);
        std::string path = PathOf("keep.sav");
        save.WriteToFile(path, 41);
        log.Clear();
        save.WriteToFile(path, Unwritable{});
        EXPECT_EQ(log.Count("Error while saving: Read ERRORS-file.\n"), 1);
        // Getting 41 back shows that the failed write never reached the existing file.
        EXPECT_EQ(save.ReadFromFile<int>(path), 41);
    }

    // A folder that does not exist: logged, nothing created, no exception.
    log.Clear();
    std::string nowhere = PathOf("no/such/folder/file.sav");
    PeltaFileSave(FileFormat::Binary).WriteToFile(nowhere, sample);
    EXPECT_EQ(log.Count("Error while saving: Read ERRORS-file.\n"), 1);
    // Not even the first missing folder on the path is made.
    EXPECT_FALSE(fs::exists(PathOf("no")));
}

TEST_F(FileSaveTest, AShorterValueReplacesTheWholeFile) {
    for (FileFormat format : Formats) {
        SCOPED_TRACE(static_cast<int>(format));
        PeltaFileSave save(format);
        std::string path = PathOf("replace.sav");
        // Writing 500 characters and then one would leave a tail of the old text if the file were
        // overwritten without being cut.
        save.WriteToFile(path, std::string(500, 'x'));
        save.WriteToFile(path, std::string("y"));
        EXPECT_EQ(save.ReadFromFile<std::string>(path), "y");
        // A reader might stop at the end of the value and miss leftover bytes, so the raw contents
        // are compared too.
        EXPECT_EQ(Contents(path), engine::ObjectSerializer::Write(FormOf(format), std::string("y")));
    }
}

TEST_F(FileSaveTest, AnUnknownFormatHasNoOperation) {
    // Constructing with a value outside the enum is accepted; the error comes when a read or write
    // needs the operation.
    PeltaFileSave save(static_cast<FileFormat>(7));
    std::string path = PathOf("unknown.sav");
    EXPECT_THROW(save.WriteToFile(path, 1), engine::MissingReferenceError);
    EXPECT_FALSE(fs::exists(path));
    // The check for the file comes before the reader is needed, so the default is still returned.
    EXPECT_EQ(save.ReadFromFile<int>(path, 3), 3); // no file: no reader needed
    // Now the file exists, so the same read needs a reader and throws. This error goes to the
    // caller and is not turned into a log line.
    PeltaFileSave(FileFormat::Json).WriteToFile(path, 1);
    EXPECT_THROW(save.ReadFromFile<int>(path, 3), engine::MissingReferenceError);
    EXPECT_TRUE(log.lines.empty());
}

// The write replaces the file it names and nothing else: not a file that happens to bear the
// temporary name, not a link (the linked file is what changes), not the file's permissions.
TEST_F(FileSaveTest, AWriteKeepsTheModeTheLinkAndTheNeighbours) {
    struct Case {
        const char* what;
        const char* path; // what the caller names
        const char* file; // the file that must hold the new value
        // Runs in the emptied folder and sets up what the write will find there.
        std::function<void(const fs::path&)> before;
        // The permissions the file must have after the write, whether kept or newly given.
        fs::perms mode;
    };
    // umask can be read only by setting it, so a value is set and the old one put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // A new file gets 0644 less the bits in the mask: a mask of 022 leaves 0644, one of 077 leaves
    // 0600.
    const fs::perms Fresh = static_cast<fs::perms>(0644 & ~mask);
    auto write = [](const fs::path& p, const char* text) { std::ofstream(p, std::ios::binary) << text; };
    const Case Cases[] = {
        {"a neighbour named like a temporary file", "best.sav", "best.sav",
         [&](const fs::path& d) {
             write(d / "best.sav.tmp", "mine");
             write(d / "best.sav", "old");
         },
         fs::perms(0644)},
        {"a private file", "best.sav", "best.sav",
         [&](const fs::path& d) {
             write(d / "best.sav", "old");
             // With a common mask a new file would be readable by others, so 0600 shows that the
             // mode was carried over to the replacement.
             fs::permissions(d / "best.sav", fs::perms(0600));
         },
         fs::perms(0600)},
        {"a link", "link.sav", "real/best.sav",
         [&](const fs::path& d) {
             fs::create_directory(d / "real");
             write(d / "real/best.sav", "old");
             fs::permissions(d / "real/best.sav", fs::perms(0640));
             // A relative target is resolved from the link's own folder, so this leads to
             // real/best.sav under d.
             fs::create_symlink("real/best.sav", d / "link.sav");
         },
         fs::perms(0640)},
        {"a link to a link to nothing yet", "link.sav", "best.sav",
         [&](const fs::path& d) {
             // Neither link needs its target to exist yet. One target is absolute and the other
             // relative, so the write has to follow both kinds to find where best.sav belongs.
             fs::create_symlink(d / "middle.sav", d / "link.sav");
             fs::create_symlink("best.sav", d / "middle.sav");
         },
         Fresh},
        {"a new file", "best.sav", "best.sav", [](const fs::path&) {}, Fresh},
    };
    for (FileFormat format : Formats) {
        for (const Case& c : Cases) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(static_cast<int>(format)));
            // Starting from an empty folder keeps files of the previous case from counting as
            // neighbours.
            fs::remove_all(dir);
            fs::create_directories(dir);
            c.before(dir);
            auto otherFiles = [&] {
                std::map<fs::path, std::string> files;
                // symlink_status looks at the entry itself, so links are left out. Followed, a
                // link would show the contents of the rewritten file and look like a changed
                // neighbour.
                for (const auto& item : fs::recursive_directory_iterator(dir))
                    if (fs::is_regular_file(fs::symlink_status(item.path())) && item.path() != dir / c.file)
                        files[item.path()] = Contents(item.path().string());
                return files;
            };
            const std::map<fs::path, std::string> neighbours = otherFiles();

            PeltaFileSave save(format);
            save.WriteToFile(PathOf(c.path), sample);

            // Reads the target directly and not through the link, which proves that the linked
            // file took the new value.
            EXPECT_EQ(save.ReadFromFile<Progress>((dir / c.file).string()), sample);
            EXPECT_EQ(fs::status(dir / c.file).permissions(), c.mode);
            // The two names differ only in the link cases; a rename onto the link itself would
            // have put a plain file in its place.
            if (std::string(c.path) != c.file) {
                EXPECT_TRUE(fs::is_symlink(dir / c.path));
            }
            EXPECT_EQ(otherFiles(), neighbours); // untouched, and no temporary file left behind
        }
    }
    EXPECT_FALSE(log.ContainsError(""));
}

// A kill between a temporary file's creation and its rename leaves it behind under a name of its
// writer's. The next write clears what writers that died left for its file, and nothing of a live
// writer's, of another file's or of a neighbour's.
TEST_F(FileSaveTest, AWriteClearsTheTemporaryFilesOfWritersThatDied) {
    // A child that exits at once gives a process id that belongs to nobody. It must be waited for,
    // since an exited child that has not been collected still holds its id and would pass for a
    // live writer.
    const pid_t dead = fork();
    // _exit ends the child without running exit handlers or flushing output buffers copied from
    // the test process.
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    // A temporary name is the target's name, then .tmp-, the writer's process id and a number. The
    // numbers 0 and 17 show that the clearing does not stop at the first one.
    const fs::path left = dir / fmt::format("best.sav.tmp-{}-0", dead);
    const fs::path alsoLeft = dir / fmt::format("best.sav.tmp-{}-17", dead);
    // Each entry breaks one condition for removal. The parent process serves as the live writer
    // because it is running and is not the process doing the write.
    const fs::path Kept[] = {
        dir / fmt::format("best.sav.tmp-{}-0", getppid()), // its writer still runs
        dir / fmt::format("other.sav.tmp-{}-0", dead),     // another file's
        dir / "best.sav.tmp",                              // a neighbour's
        dir / fmt::format("best.sav.tmp-{}-0-mine", dead),  // not a name the writer makes
    };
    for (const fs::path& path : {left, alsoLeft})
        std::ofstream(path) << "half";
    for (const fs::path& path : Kept)
        std::ofstream(path) << "half";

    PeltaFileSave save(FileFormat::Json);
    save.WriteToFile(PathOf("best.sav"), sample);

    EXPECT_EQ(save.ReadFromFile<Progress>(PathOf("best.sav")), sample);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(alsoLeft));
    for (const fs::path& path : Kept)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_FALSE(log.ContainsError(""));
}
