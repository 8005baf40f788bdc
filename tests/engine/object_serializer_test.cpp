/*
 * Writes values through ObjectSerializer in its binary, XML and JSON forms and checks that they
 * read back equal, and that data of another form or type, cut short, altered or nested too deep
 * ends in a SerializationError. Most tests loop over Forms, and KindOfReading turns the outcome of
 * a read into a value that can be compared. BinaryFile puts a correct header and checksum around
 * false contents, so the reader gets as far as the contents. The reads that claim huge sizes run
 * in a child process with limited memory, whose environment has to be set before it starts.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object_serializer.h"

namespace engine::test {
namespace {

struct Progress {
    int level = 0;
    float best = 0.f;
    std::string name;
    std::vector<int> stars;
    std::map<std::string, int> counts;

    template <class Archive> void serialize(Archive& archive) {
        archive(CEREAL_NVP(level), CEREAL_NVP(best), CEREAL_NVP(name), CEREAL_NVP(stars), CEREAL_NVP(counts));
    }
    bool operator==(const Progress&) const = default;
};

// The same fields under another type: a file of one must not read as the other.
struct OtherProgress {
    int level = 0;
    float best = 0.f;
    std::string name;
    std::vector<int> stars;
    std::map<std::string, int> counts;

    template <class Archive> void serialize(Archive& archive) {
        archive(CEREAL_NVP(level), CEREAL_NVP(best), CEREAL_NVP(name), CEREAL_NVP(stars), CEREAL_NVP(counts));
    }
};

const SerialForm Forms[] = {SerialForm::Binary, SerialForm::Xml, SerialForm::Json};

// The name holds a tab, markup characters, quotes and non-ASCII letters, which the text forms must
// escape or keep. 0.1f has no exact binary value, so the text needs enough digits to give the same
// float back.
const Progress Sample{7, 0.1f, "tab\t<xml> & \"json\" ünï", {3, 1, 2}, {{"a", 1}, {"b", -2}}};

TEST(ObjectSerializerTest, EachFormReadsBackWhatItWrote) {
    for (SerialForm form : Forms) {
        SCOPED_TRACE(static_cast<int>(form));
        EXPECT_EQ(ObjectSerializer::Read<Progress>(form, ObjectSerializer::Write(form, Sample)), Sample);
        EXPECT_EQ(ObjectSerializer::Read<int>(form, ObjectSerializer::Write(form, -42)), -42);
        // Equality is exact here: a third printed with six digits, 0.333333, would read back as a
        // different float.
        EXPECT_EQ(ObjectSerializer::Read<float>(form, ObjectSerializer::Write(form, 1.f / 3.f)), 1.f / 3.f);
        EXPECT_EQ(ObjectSerializer::Read<std::string>(form, ObjectSerializer::Write(form, std::string(" padded "))),
                  " padded ");
        std::vector<std::string> texts{"", "x", "y z"};
        EXPECT_EQ(ObjectSerializer::Read<std::vector<std::string>>(form, ObjectSerializer::Write(form, texts)), texts);
    }
    EXPECT_EQ(ObjectSerializer::ToJson(5).find('\n'), std::string::npos); // compact
    enum class Kind : uint8_t { Plain, Joker };
    for (SerialForm form : Forms)
        EXPECT_EQ(ObjectSerializer::Read<Kind>(form, ObjectSerializer::Write(form, Kind::Joker)), Kind::Joker);
}

TEST(ObjectSerializerTest, DataOfAnotherFormOrTypeOrCutShortFailsWithItsKind) {
    struct Case {
        SerialForm writtenAs, readAs;
        SerialErrorKind kind;
    };
    const Case Cases[] = {
        {SerialForm::Json, SerialForm::Binary, SerialErrorKind::NotThisForm},
        {SerialForm::Xml, SerialForm::Binary, SerialErrorKind::NotThisForm},
        {SerialForm::Binary, SerialForm::Xml, SerialErrorKind::NotThisForm},
        {SerialForm::Binary, SerialForm::Json, SerialErrorKind::NotThisForm},
        {SerialForm::Json, SerialForm::Xml, SerialErrorKind::NotThisForm},
        {SerialForm::Xml, SerialForm::Json, SerialErrorKind::NotThisForm},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(static_cast<int>(c.writtenAs) * 10 + static_cast<int>(c.readAs));
        std::string data = ObjectSerializer::Write(c.writtenAs, Sample);
        try {
            ObjectSerializer::Read<Progress>(c.readAs, data);
            ADD_FAILURE() << "read data of another form";
        } catch (const SerializationError& error) {
            EXPECT_EQ(error.kind, c.kind) << error.what();
        }
    }

    for (SerialForm form : Forms) {
        SCOPED_TRACE(static_cast<int>(form));
        std::string data = ObjectSerializer::Write(form, Sample);
        // nullopt stands for a read that succeeded. Another exception type is not caught here and
        // fails the test.
        auto kindOf = [&](auto read) -> std::optional<SerialErrorKind> {
            try {
                read();
            } catch (const SerializationError& error) {
                return error.kind;
            }
            return std::nullopt;
        };
        EXPECT_EQ(kindOf([&] { ObjectSerializer::Read<OtherProgress>(form, data); }), SerialErrorKind::WrongType);
        EXPECT_EQ(kindOf([&] { ObjectSerializer::Read<int>(form, data); }), SerialErrorKind::WrongType);
        EXPECT_TRUE(kindOf([&] { ObjectSerializer::Read<Progress>(form, ""); }));
        for (size_t cut : {data.size() / 2, data.size() * 9 / 10}) {
            SCOPED_TRACE(cut);
            EXPECT_TRUE(kindOf([&] { ObjectSerializer::Read<Progress>(form, data.substr(0, cut)); }));
        }
    }
}

TEST(ObjectSerializerTest, ChangedBinaryDataIsCaughtBeforeItIsRead) {
    // The payload is 1 byte-order byte, 8 length bytes and 400 element bytes, 409 in all, so size
    // - 408 is the low byte of the length and size - 200 the low byte of element 50.
    std::string data = ObjectSerializer::ToBinary(std::vector<int>(100, 5));
    // the last element, one in the middle, and the length in front of them
    for (size_t at : {data.size() - 1, data.size() - 200, data.size() - 408}) {
        SCOPED_TRACE(at);
        std::string changed = data;
        // Flipping this bit turns the length 100 (0x64) into 36 (0x24), a count that still fits in
        // the data, so a bounds check alone would not notice it.
        changed[at] = static_cast<char>(changed[at] ^ 0x40);
        try {
            ObjectSerializer::FromBinary<std::vector<int>>(changed);
            ADD_FAILURE() << "read changed data";
        } catch (const SerializationError& error) {
            EXPECT_EQ(error.kind, SerialErrorKind::Damaged);
        }
    }
    EXPECT_THROW(ObjectSerializer::FromBinary<std::vector<int>>(data + "x"), SerializationError);
}

// A structure that holds itself: how deep it nests is up to the data.
struct Tree {
    std::vector<Tree> kids;
    template <class Archive> void serialize(Archive& archive) { archive(CEREAL_NVP(kids)); }
};

// Builds a chain with one child per level, counting the root as 1: depth 3 gives root, child and
// grandchild. Each vector receives a single element, so nothing reallocates under the pointer held
// in at.
Tree TreeOfDepth(int depth) {
    Tree root;
    Tree* at = &root;
    for (int i = 1; i < depth; ++i)
        at = &at->kids.emplace_back();
    return root;
}

int DepthOf(const Tree& tree) {
    int depth = 1;
    for (const Tree* at = &tree; !at->kids.empty(); at = &at->kids[0])
        ++depth;
    return depth;
}

// Returns the kind of a failed read, or nullopt when the read succeeds, so comparing the result
// with a kind also fails on data wrongly accepted. Other exceptions pass through to the caller.
template <class T> std::optional<SerialErrorKind> KindOfReading(SerialForm form, std::string_view data) {
    try {
        ObjectSerializer::Read<T>(form, data);
    } catch (const SerializationError& error) {
        return error.kind;
    }
    return std::nullopt;
}

// The binary form by its layout: "HXOB", version 1, type name length (2 bytes) and name, payload
// length and FNV-1a checksum (8 bytes each), all little-endian; the payload opens with the writer's
// byte order, 1 for little-endian.
std::string LittleEndian(uint64_t value, int bytes) {
    // Lowest byte first: LittleEndian(258, 2) gives 02 01. bytes must not exceed 8, as shifting a
    // 64-bit value by 64 is undefined.
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

std::string BinaryFile(const std::string& typeName, const std::string& values) {
    std::string payload = "\x01" + values;
    uint64_t hash = 14695981039346656037ull;
    // The unsigned type matters: a negative char would be sign-extended and change the upper bits
    // of the hash.
    for (unsigned char b : payload)
        hash = (hash ^ b) * 1099511628211ull;
    return "HXOB\x01" + LittleEndian(typeName.size(), 2) + typeName + LittleEndian(payload.size(), 8) +
           LittleEndian(hash, 8) + payload;
}

// Under the sanitizer its allocation limit serves (set by the caller); without, the address space.
void LimitAddressSpaceWithoutSanitizer() {
#ifndef __SANITIZE_ADDRESS__
    // The first number in statm is the size of the address space in pages. The limit is that plus
    // 256 MB, because what the process has already mapped counts toward RLIMIT_AS.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    // The hard limit drops too and stays for the rest of the process, so this belongs in a child.
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * 4096 + (rlim_t{256} << 20);
    setrlimit(RLIMIT_AS, &limit);
#endif
}

// Data whose checksum is right but whose insides lie. Run in a child process that may allocate no
// more than 256 MB, so a reader that believes a count dies there instead of reporting its error.
TEST(ObjectSerializerTest, LyingBinaryDataIsDamagedWithoutAllocatingWhatItClaims) {
    struct Case {
        const char* what;
        std::string data;
        std::function<std::optional<SerialErrorKind>(const std::string&)> read;
    };
    using Ints = std::vector<int>;
    using Texts = std::vector<std::string>;
    using Counts = std::map<std::string, int>;
    // The large counts would be fatal if believed: 2^31 ints alone take 8 GB against the 256 MB
    // allowed. The type name is right in each case, so the reader reaches the values.
    const Case Cases[] = {
        {"a vector claiming 2^31 elements", BinaryFile(ObjectSerializer::TypeName<Ints>(), LittleEndian(1ull << 31, 8)),
         [](const std::string& d) { return KindOfReading<Ints>(SerialForm::Binary, d); }},
        {"a text claiming 2^62 characters",
         BinaryFile(ObjectSerializer::TypeName<std::string>(), LittleEndian(1ull << 62, 8) + "abc"),
         [](const std::string& d) { return KindOfReading<std::string>(SerialForm::Binary, d); }},
        {"texts claiming 2^31 elements", BinaryFile(ObjectSerializer::TypeName<Texts>(), LittleEndian(1ull << 31, 8)),
         [](const std::string& d) { return KindOfReading<Texts>(SerialForm::Binary, d); }},
        {"a map claiming 2^40 items", BinaryFile(ObjectSerializer::TypeName<Counts>(), LittleEndian(1ull << 40, 8)),
         [](const std::string& d) { return KindOfReading<Counts>(SerialForm::Binary, d); }},
        {"a bool byte of 2", BinaryFile(ObjectSerializer::TypeName<bool>(), "\x02"),
         [](const std::string& d) { return KindOfReading<bool>(SerialForm::Binary, d); }},
        {"an optional's flag of 7",
         BinaryFile(ObjectSerializer::TypeName<std::optional<int>>(), "\x07" + LittleEndian(5, 4)),
         [](const std::string& d) { return KindOfReading<std::optional<int>>(SerialForm::Binary, d); }},
        {"an int cut short", BinaryFile(ObjectSerializer::TypeName<int>(), "\x05\x00"),
         [](const std::string& d) { return KindOfReading<int>(SerialForm::Binary, d); }},
        {"nesting 200 deep", ObjectSerializer::ToBinary(TreeOfDepth(200)),
         [](const std::string& d) { return KindOfReading<Tree>(SerialForm::Binary, d); }},
    };
    // 23 bytes of fixed header fields, a 38-byte type name and 9 bytes of payload make 70, so the
    // whole file is tiny beside the count it claims.
    EXPECT_EQ(Cases[0].data.size(), 70u);

    // The child is this test program started anew, so it takes the sanitizer's options from here.
    const char* old = std::getenv("ASAN_OPTIONS");
    // Later options override earlier ones, so these two win over the same options in old. With
    // allocator_may_return_null=0 an oversized request ends the child instead of returning null.
    std::string limited = std::string(old ? old : "") + ":max_allocation_size_mb=256:allocator_may_return_null=0";
    setenv("ASAN_OPTIONS", limited.c_str(), 1);
    // In this style the child runs the test again up to EXPECT_EXIT rather than carrying on from a
    // fork, so the environment must be set before that point.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with the number of cases that went wrong, so 0 means each was refused as
    // Damaged. A crash or a failed allocation misses the expected exit code as well.
    EXPECT_EXIT(
        {
            LimitAddressSpaceWithoutSanitizer();
            int wrong = 0;
            for (const Case& c : Cases) {
                std::optional<SerialErrorKind> kind = c.read(c.data);
                if (kind != SerialErrorKind::Damaged) {
                    std::fprintf(stderr, "%s: not refused as damaged\n", c.what);
                    ++wrong;
                }
            }
            std::exit(wrong);
        },
        ::testing::ExitedWithCode(0), "");
    if (old)
        setenv("ASAN_OPTIONS", old, 1);
    else
        unsetenv("ASAN_OPTIONS");
}

// A bool that is not a bool is damaged data, not whatever an unset bool holds.
TEST(ObjectSerializerTest, ABoolThatIsNotTrueOrFalseIsDamaged) {
    const std::string Xml = ObjectSerializer::ToXml(std::vector<bool>{true, false});
    const std::string Json = ObjectSerializer::ToJson(std::vector<bool>{true, false});
    struct Case {
        SerialForm form;
        std::string data;
    };
    // When what is not found, replace gets npos and throws out_of_range, so a case cannot slip
    // through with its text unchanged.
    auto replaceFirst = [](std::string text, const std::string& what, const std::string& with) {
        return text.replace(text.find(what), what.size(), with);
    };
    const Case Cases[] = {
        {SerialForm::Xml, replaceFirst(Xml, ">true<", "><")},
        {SerialForm::Xml, replaceFirst(Xml, ">true<", ">yes<")},
        {SerialForm::Xml, replaceFirst(Xml, ">false<", ">1<")},
        {SerialForm::Json, replaceFirst(Json, "true", "1")},
        {SerialForm::Json, replaceFirst(Json, "true", "\"true\"")},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(KindOfReading<std::vector<bool>>(c.form, c.data), SerialErrorKind::Damaged);
    }
    // The unchanged text still reads, so the refusals above come from the one replaced value.
    EXPECT_EQ(ObjectSerializer::FromXml<std::vector<bool>>(Xml), (std::vector<bool>{true, false}));
}

// The JSON parser under cereal reads a zero with a large exponent or many fraction digits through
// undefined behaviour.
TEST(ObjectSerializerTest, AJsonZeroWrittenOddlyIsDamaged) {
    const std::string Json = ObjectSerializer::ToJson(std::vector<double>{0.5, 0.0});
    ASSERT_NE(Json.find("0.0]"), std::string::npos) << Json;
    for (const char* zero : {"0e300", "0.000E-30", "-0e40", "0.0000000000000000000000000000000"}) {
        SCOPED_TRACE(zero);
        std::string data = Json;
        data.replace(data.find("0.0]"), 3, zero);
        EXPECT_EQ(KindOfReading<std::vector<double>>(SerialForm::Json, data), SerialErrorKind::Damaged);
    }
    std::vector<std::string> names{"0e300", "x0e5"};
    EXPECT_EQ(ObjectSerializer::FromJson<std::vector<std::string>>(ObjectSerializer::ToJson(names)), names);
    // Extreme exponents on non-zero numbers, and zeros as the serializer writes them, must pass.
    // The comparison does not check the sign of -0.0, which equals 0.0.
    std::vector<double> numbers{1e300, 0.0, -0.0, 1e-300, 5e-324};
    EXPECT_EQ(ObjectSerializer::FromJson<std::vector<double>>(ObjectSerializer::ToJson(numbers)), numbers);
}

TEST(ObjectSerializerTest, NestingIsBoundedInEveryForm) {
    // The bound on reading lies between 20 levels, accepted, and 200, refused. Writing 200 levels
    // must work: Write runs outside the try in KindOfReading, so an exception from it would fail
    // the test.
    const Tree Shallow = TreeOfDepth(20), Deep = TreeOfDepth(200);
    for (SerialForm form : Forms) {
        SCOPED_TRACE(static_cast<int>(form));
        EXPECT_EQ(DepthOf(ObjectSerializer::Read<Tree>(form, ObjectSerializer::Write(form, Shallow))), 20);
        EXPECT_EQ(KindOfReading<Tree>(form, ObjectSerializer::Write(form, Deep)), SerialErrorKind::Damaged);
    }
    // Hostile text of neither shape, deep enough to overflow a recursive parser.
    const std::string Json = std::string(100000, '[') + std::string(100000, ']');
    std::string xml = "<?xml version=\"1.0\"?><cereal>";
    // Each tag opens an element whose attribute value is "/>". A scanner that ignored the quotes
    // would take it for self-closing and count no depth, while 50000 elements are in fact open.
    for (int i = 0; i < 50000; ++i)
        xml += "<a x=\"/>\">";
    EXPECT_EQ(KindOfReading<Tree>(SerialForm::Json, Json), SerialErrorKind::Damaged);
    EXPECT_EQ(KindOfReading<Tree>(SerialForm::Xml, xml), SerialErrorKind::Damaged);
    // What only looks like nesting does not count.
    std::string flat = "<?xml version=\"1.0\"?><cereal><!-- <a><a><a> --><type><![CDATA[<b><b>]]></type>";
    for (int i = 0; i < 100; ++i)
        flat += "<e/>";
    flat += "</cereal>";
    // Just Damaged is ruled out; a different error kind passes, since the text holds no int value.
    EXPECT_NE(KindOfReading<int>(SerialForm::Xml, flat), SerialErrorKind::Damaged);
}

} // namespace
} // namespace engine::test
