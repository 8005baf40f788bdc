/*
 * Pins down how PeltaSave turns typed values into preference entries and back. An entry's name is
 * the key followed by a type name, so an int saved under "K" lies in "Kint"; 64-bit values spread
 * over eight byte entries, and objects are stored as XML. Tests either save and inspect
 * Preferences, or plant raw text there and load it, which checks each direction on its own. A
 * missing entry gives the default, an unreadable simple value throws, and an unreadable object is
 * logged.
 */
#include "framework/save/runtime/pelta_save.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/culture.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "tests/framework/temp_preferences.h"

using engine::Preferences;
using Pelta::Save::PeltaSave;
using Pelta::Save::UnreadableEntryError;

namespace {

// Stands for the types stored as objects: cereal calls serialize to write and read the fields, and
// operator== lets the round trip be compared.
struct Score {
    int level = 0;
    std::string name;
    bool operator==(const Score&) const = default;
    template <class Archive> void serialize(Archive& archive) { archive(CEREAL_NVP(level), CEREAL_NVP(name)); }
};

// The virtual destructor makes the type polymorphic, which the run-time type lookup needs to tell
// a Hexagon from a Shape through a base reference.
struct Shape {
    virtual ~Shape() = default;
    int sides = 0;
    template <class Archive> void serialize(Archive& archive) { archive(CEREAL_NVP(sides)); }
};
struct Hexagon : Shape {};

// One preference entry as the store should have written it.
struct Entry {
    std::string name;
    // The alternative held here selects the Preferences getter in ExpectEntry, so an int must not
    // be given where the store keeps text.
    std::variant<int, float, std::string> value;
};

void ExpectEntry(const Entry& entry) {
    SCOPED_TRACE(entry.name);
    // A fatal check in a helper leaves only the helper, so the calling test goes on with its next
    // entry.
    ASSERT_TRUE(Preferences::HasKey(entry.name));
    if (auto* i = std::get_if<int>(&entry.value)) {
        // The fallback is a value that no table row uses, so a getter that returns its default
        // shows up as a mismatch.
        EXPECT_EQ(Preferences::GetInt(entry.name, 12345), *i);
    } else if (auto* f = std::get_if<float>(&entry.value)) {
        EXPECT_EQ(Preferences::GetFloat(entry.name, 12345.f), *f);
    } else {
        EXPECT_EQ(Preferences::GetString(entry.name, "<none>"), std::get<std::string>(entry.value));
    }
}

// Needs eight strings, lowest byte first: for 0x0102030405060708 the entry "Klong0byte" holds "8"
// and "Klong7byte" holds "1".
std::vector<Entry> Bytes(const std::string& prefix, std::vector<std::string> values) {
    std::vector<Entry> entries;
    for (int i = 0; i < 8; ++i)
        entries.push_back({prefix + std::to_string(i) + "byte", values[i]});
    return entries;
}

// Hides the value's type behind four callables, so that rows of different types fit in one array
// and run through the same loop.
struct FormCase {
    std::string type;
    std::vector<Entry> entries;
    std::function<void()> save;
    std::function<bool()> readsBack; // Load gives the saved value
    std::function<bool()> exists;
    std::function<void()> remove;
};

// T is given explicitly because it selects the entry name: the literal 200 alone would be an int
// and not a byte. The value is captured by copy, since the callables run after this function has
// returned.
template <class T> FormCase Form(std::string type, T value, std::vector<Entry> entries) {
    return {type,
            std::move(entries),
            [value] { PeltaSave::Save<T>("K", value); },
            [value] { return PeltaSave::Load<T>("K") == value; },
            [] { return PeltaSave::HasKey<T>("K"); },
            [] { PeltaSave::Delete<T>("K"); }};
}

class PeltaSaveTest : public ::testing::Test {
protected:
    Pelta::test::TempPreferences prefs;
    engine::LogCapture log;
};

TEST_F(PeltaSaveTest, EveryTypeHasItsEntriesAndStoredForm) {
    PeltaSave::DateTime when = *engine::Culture::ParseDateTime("01/31/2024 17:05:09");
    const std::vector<std::string> zeros(8, "0");
    // Integers keep their bits, not their sign: 3,000,000,000 does not fit a signed 32-bit int, so
    // it is stored as 3,000,000,000 - 4,294,967,296 = -1,294,967,296. A 64-bit -2 is
    // 0xFFFFFFFFFFFFFFFE, hence 254 in the lowest byte and 255 in the rest. The object row lists
    // no entries and checks only the round trip.
    const FormCase cases[] = {
        Form<int32_t>("int", -7, {{"Kint", -7}}),
        Form<float>("float", 1.5f, {{"Kfloat", 1.5f}}),
        Form<std::string>("string", "h\xC3\xA9llo", {{"Kstring", std::string("h\xC3\xA9llo")}}),
        Form<bool>("bool true", true, {{"Kbool", std::string("1")}}),
        Form<bool>("bool false", false, {{"Kbool", std::string("0")}}),
        // The IEEE 754 pattern of 1.0 is 0x3FF0000000000000.
        Form<double>("double", 1.0, Bytes("Kdoublelong", {"0", "0", "0", "0", "0", "0", "240", "63"})),
        Form<int64_t>("long", 0x0102030405060708, Bytes("Klong", {"8", "7", "6", "5", "4", "3", "2", "1"})),
        Form<long long>("long long", -2, Bytes("Klong", {"254", "255", "255", "255", "255", "255", "255", "255"})),
        Form<uint8_t>("byte", 200, {{"Kbyte", std::string("200")}}),
        Form<int16_t>("short", -2, {{"Kshort", -2}}),
        Form<char16_t>("char", u'\u00E9', {{"Kchar", std::string("\xC3\xA9")}}),
        Form<PeltaSave::DateTime>("DateTime", when, {{"KDateTime", std::string("01/31/2024 17:05:09")}}),
        Form<uint32_t>("uint", 3'000'000'000u, {{"Kuint", static_cast<int>(3'000'000'000u - 4'294'967'296ll)}}),
        Form<uint64_t>("ulong", std::numeric_limits<uint64_t>::max(),
                       Bytes("Kulonglong", std::vector<std::string>(8, "255"))),
        Form<uint16_t>("ushort", 65535, {{"Kushort", 65535}}), // zero-extended, and not a character
        Form<Score>("object", Score{3, "Ann"}, {}),
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.type);
        // The two signed 64-bit rows share their entry names, so leftovers of a failed row would
        // break the check that nothing exists yet.
        Preferences::DeleteAll();
        EXPECT_FALSE(c.exists());
        c.save();
        for (const Entry& entry : c.entries)
            ExpectEntry(entry);
        EXPECT_TRUE(c.exists());
        EXPECT_TRUE(c.readsBack());
        c.remove();
        EXPECT_FALSE(c.exists());
        for (const Entry& entry : c.entries)
            EXPECT_FALSE(Preferences::HasKey(entry.name)) << entry.name;
    }
    // Object failures are logged and not thrown, so the log has to be checked as well.
    EXPECT_FALSE(log.ContainsError("Error while"));
}

// A plain char would be stored as an object under "<key>char", the 16-bit character's own entry,
// so that character read afterwards as the XML's first letter. It must not compile at all.
template <class T>
concept Storable = requires(T value) {
    // One rejected call makes the whole concept false. This works only while PeltaSave refuses a
    // type in its declarations; a static_assert inside a function body would not be noticed here.
    PeltaSave::Save<T>("K", value);
    PeltaSave::Load<T>("K");
    PeltaSave::Load<T>("K", value);
    PeltaSave::HasKey<T>("K");
    PeltaSave::Delete<T>("K");
};
// In C++ char, signed char and unsigned char are three distinct types, so the 8-bit integers stay
// storable while char is refused.
static_assert(!Storable<char> && !Storable<const char>);
static_assert(Storable<char16_t> && Storable<uint8_t> && Storable<int8_t> && Storable<Score>);

TEST_F(PeltaSaveTest, TheCharacterKeepsItsEntryBesideAByteOfTheSameKey) {
    PeltaSave::Save<char16_t>("K", u'x');
    PeltaSave::Save<uint8_t>("K", 200);
    EXPECT_EQ(Preferences::GetString("Kchar"), "x");
    EXPECT_EQ(PeltaSave::Load<char16_t>("K"), u'x');
    EXPECT_EQ(PeltaSave::Load<uint8_t>("K"), 200);
}

TEST_F(PeltaSaveTest, MissingEntriesGiveTheDefault) {
    EXPECT_EQ(PeltaSave::Load<int>("Level"), 0);
    EXPECT_EQ(PeltaSave::Load<int>("Level", 4), 4);
    EXPECT_EQ(PeltaSave::Load<std::optional<std::string>>("Name"), std::nullopt); // null, not empty
    EXPECT_EQ(PeltaSave::Load<std::optional<std::string>>("Name", "Ann"), "Ann");
    EXPECT_EQ(PeltaSave::Load<bool>("Cheat", true), true);
    // The readers that cannot read a missing entry are never asked to.
    EXPECT_EQ(PeltaSave::Load<int64_t>("Big"), 0);
    EXPECT_EQ(PeltaSave::Load<char16_t>("Letter", u'x'), u'x');
    EXPECT_EQ(PeltaSave::Load<Score>("Best"), Score{});
    // A missing entry is an ordinary case, for objects too, and must not leave a line in the log.
    EXPECT_TRUE(log.lines.empty());

    PeltaSave::Save<std::string>("Name", "");
    EXPECT_EQ(PeltaSave::Load<std::optional<std::string>>("Name"), "");
}

TEST_F(PeltaSaveTest, BoolReadsTrueOnlyForOne) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"1", true}, {"0", false}, {"true", false}, {"", false}, {" 1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::SetString("Cheatbool", c.stored);
        // The default passed is true, so a false result shows that text other than "1" is read as
        // false and does not fall back to the default.
        EXPECT_EQ(PeltaSave::Load<bool>("Cheat", true), c.expected);
    }
}

TEST_F(PeltaSaveTest, SixtyFourBitValueWithAByteGoneIsMissing) {
    PeltaSave::Save<int64_t>("Big", 42);
    // The value counts as present only when all eight entries exist; no number is put together
    // from the remaining seven.
    Preferences::DeleteKey("Biglong5byte");
    EXPECT_FALSE(PeltaSave::HasKey<int64_t>("Big"));
    EXPECT_EQ(PeltaSave::Load<int64_t>("Big", -1), -1);

    // Delete has to remove the seven entries left over even though HasKey already reports the
    // value as missing.
    PeltaSave::Delete<int64_t>("Big");
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Preferences::HasKey("Biglong" + std::to_string(i) + "byte")) << i;
}

TEST_F(PeltaSaveTest, SameKeyOfAnotherTypeIsAnotherEntry) {
    PeltaSave::Save<int>("Level", 3);
    PeltaSave::Save<bool>("Level", true);
    PeltaSave::Delete<bool>("Level");
    EXPECT_EQ(Preferences::GetInt("Levelint"), 3);
    EXPECT_EQ(PeltaSave::Load<int>("Level"), 3);
}

TEST_F(PeltaSaveTest, StoredEntriesThatDoNotReadBackThrow) {
    // A byte must be a whole number from 0 to 255 with nothing after it, and a date must have the
    // month-first form that Save writes.
    const struct {
        const char* entry;
        const char* text;
        std::function<void()> load;
    } cases[] = {
        {"Kbyte", "256", [] { PeltaSave::Load<uint8_t>("K"); }},
        {"Kbyte", "-1", [] { PeltaSave::Load<uint8_t>("K"); }},
        {"Kbyte", "1x", [] { PeltaSave::Load<uint8_t>("K"); }},
        {"Kbyte", "", [] { PeltaSave::Load<uint8_t>("K"); }},
        {"Kchar", "", [] { PeltaSave::Load<char16_t>("K"); }},
        {"KDateTime", "2024-01-31 17:05:09", [] { PeltaSave::Load<PeltaSave::DateTime>("K"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " = \"" + c.text + "\"");
        Preferences::DeleteAll();
        Preferences::SetString(c.entry, c.text);
        EXPECT_THROW(c.load(), UnreadableEntryError);
    }

    PeltaSave::Save<uint64_t>("Big", 1);
    // A byte entry that is present but unreadable throws, unlike the missing one above, which
    // gives the default.
    Preferences::SetString("Bigulonglong3byte", "x");
    EXPECT_THROW(PeltaSave::Load<uint64_t>("Big"), UnreadableEntryError);
}

TEST_F(PeltaSaveTest, CharacterIsTheFirstUtf16Unit) {
    const struct {
        const char* stored;
        char16_t expected;
    } cases[] = {
        {"ab", u'a'},
        {"\xC3\xA9t\xC3\xA9", u'\u00E9'},
        {"\xF0\x9F\x98\x80", u'\xD83D'}, // beyond the basic plane: the high surrogate
        {"\xFF", u'\xFFFD'},             // broken bytes read as the replacement character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::SetString("Kchar", c.stored);
        EXPECT_EQ(PeltaSave::Load<char16_t>("K"), c.expected);
    }
    // A lone surrogate has no valid UTF-8 form, and a strict conversion would turn it into U+FFFD.
    PeltaSave::Save<char16_t>("K", u'\xDC00'); // a lone surrogate survives the round trip
    EXPECT_EQ(PeltaSave::Load<char16_t>("K"), u'\xDC00');
}

TEST_F(PeltaSaveTest, SavingAMissingObjectLogsAndStoresNothing) {
    const std::function<void()> saves[] = {
        [] { PeltaSave::Save<std::optional<std::string>>("Name", std::nullopt); },
        [] { PeltaSave::Save<std::shared_ptr<Score>>("Best", nullptr); },
    };
    for (size_t i = 0; i < std::size(saves); ++i) {
        SCOPED_TRACE(i);
        // Cleared per case, so that the second save has to log its own message.
        log.Clear();
        saves[i]();
        EXPECT_TRUE(log.ContainsError("Error while saving: Read ERRORS-file.\nMissingObjectError: "));
        EXPECT_FALSE(PeltaSave::HasKey<std::optional<std::string>>("Name"));
        EXPECT_FALSE(PeltaSave::HasKey<std::shared_ptr<Score>>("Best"));
    }
}

TEST_F(PeltaSaveTest, ObjectIsWrittenUnderItsRunTimeTypeAndReadUnderTheDeclaredOne) {
    Hexagon hexagon;
    hexagon.sides = 6;
    // The name comes from the object and not from the template argument, giving "Tile" +
    // "Hexagon". HasKey and Load know only the declared Shape, so they miss the entry and Load
    // returns a Shape with 0 sides.
    PeltaSave::Save<Shape>("Tile", hexagon);
    EXPECT_TRUE(Preferences::HasKey("TileHexagon"));
    EXPECT_FALSE(PeltaSave::HasKey<Shape>("Tile"));
    EXPECT_EQ(PeltaSave::Load<Shape>("Tile").sides, 0);

    std::shared_ptr<Shape> shared = std::make_shared<Hexagon>();
    shared->sides = 6;
    Preferences::DeleteAll();
    // A shared pointer is looked through: the entry is again named after the object it points to.
    PeltaSave::Save("Tile", shared);
    EXPECT_TRUE(Preferences::HasKey("TileHexagon"));

    PeltaSave::Save<std::shared_ptr<Score>>("Best", std::make_shared<Score>(Score{5, "Bo"}));
    EXPECT_TRUE(Preferences::HasKey("BestScore"));
    std::shared_ptr<Score> back = PeltaSave::Load<std::shared_ptr<Score>>("Best");
    // Fatal, because the next line dereferences the pointer.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (Score{5, "Bo"}));
}

TEST_F(PeltaSaveTest, UnreadableObjectLogsAndGivesTheDefault) {
    const char* stored[] = {"", "<not xml", "<?xml version=\"1.0\"?><cereal><other/></cereal>"};
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        log.Clear();
        Preferences::SetString("BestScore", text);
        // The caller's default is for a missing entry only; one that exists but cannot be read
        // gives an empty Score, not the 9 passed in.
        EXPECT_EQ(PeltaSave::Load<Score>("Best", Score{9, "default"}), Score{});
        EXPECT_EQ(PeltaSave::Load<std::shared_ptr<Score>>("Best"), nullptr);
        // Two loads since the log was cleared, with one message each.
        EXPECT_EQ(log.Count("Error while loading: Read ERRORS-file.\n"), 2);
    }
}

} // namespace
