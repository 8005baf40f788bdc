#include <gtest/gtest.h>

#include <map>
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

const Progress Sample{7, 0.1f, "tab\t<xml> & \"json\" ünï", {3, 1, 2}, {{"a", 1}, {"b", -2}}};

TEST(ObjectSerializerTest, EachFormReadsBackWhatItWrote) {
    for (SerialForm form : Forms) {
        SCOPED_TRACE(static_cast<int>(form));
        EXPECT_EQ(ObjectSerializer::Read<Progress>(form, ObjectSerializer::Write(form, Sample)), Sample);
        EXPECT_EQ(ObjectSerializer::Read<int>(form, ObjectSerializer::Write(form, -42)), -42);
        EXPECT_EQ(ObjectSerializer::Read<float>(form, ObjectSerializer::Write(form, 1.f / 3.f)), 1.f / 3.f);
        EXPECT_EQ(ObjectSerializer::Read<std::string>(form, ObjectSerializer::Write(form, std::string(" padded "))),
                  " padded ");
        std::vector<std::string> texts{"", "x", "y z"};
        EXPECT_EQ(ObjectSerializer::Read<std::vector<std::string>>(form, ObjectSerializer::Write(form, texts)), texts);
    }
    EXPECT_EQ(ObjectSerializer::ToJson(5).find('\n'), std::string::npos); // compact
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
    std::string data = ObjectSerializer::ToBinary(std::vector<int>(100, 5));
    // the last element, one in the middle, and the length in front of them
    for (size_t at : {data.size() - 1, data.size() - 200, data.size() - 408}) {
        SCOPED_TRACE(at);
        std::string changed = data;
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

} // namespace
} // namespace engine::test
