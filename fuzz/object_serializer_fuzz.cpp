// The object serializer's three readers. The first byte picks the form and the type, the rest is
// the data. A read either fails with a SerializationError or gives a value that writes and reads
// back to the same bytes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_serializer.h"
#include "fuzz/fuzz_support.h"

namespace {

enum class Colour : uint8_t { Red, Green, Blue };

struct Record {
    int level = 0;
    float best = 0.f;
    double total = 0;
    bool done = false;
    Colour colour = Colour::Red;
    std::string name;
    std::vector<int> stars;
    std::vector<bool> flags;
    std::map<std::string, int> counts;
    std::optional<int64_t> stamp;
    std::shared_ptr<std::string> note;
    template <class Archive> void serialize(Archive& archive) {
        archive(CEREAL_NVP(level), CEREAL_NVP(best), CEREAL_NVP(total), CEREAL_NVP(done), CEREAL_NVP(colour),
                CEREAL_NVP(name), CEREAL_NVP(stars), CEREAL_NVP(flags), CEREAL_NVP(counts), CEREAL_NVP(stamp),
                CEREAL_NVP(note));
    }
};

// Holds itself: the data decides how deep it nests.
struct Tree {
    std::vector<Tree> kids;
    std::string label;
    template <class Archive> void serialize(Archive& archive) { archive(CEREAL_NVP(kids), CEREAL_NVP(label)); }
};

template <class T> void ReadBack(engine::SerialForm form, std::string_view data) {
    T value;
    try {
        value = engine::ObjectSerializer::Read<T>(form, data);
    } catch (const engine::SerializationError&) {
        return;
    }
    std::string written;
    try {
        written = engine::ObjectSerializer::Write(form, value);
    } catch (const engine::SerializationError&) {
        return; // a text the writer refuses (e.g. not UTF-8 for the JSON form)
    }
    std::string again = engine::ObjectSerializer::Write(form, engine::ObjectSerializer::Read<T>(form, written));
    FUZZ_CHECK(again == written, "a value read back writes differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const engine::SerialForm forms[] = {engine::SerialForm::Binary, engine::SerialForm::Xml, engine::SerialForm::Json};
    engine::SerialForm form = forms[data[0] % 3];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] / 3 % 5) {
    case 0:
        ReadBack<Record>(form, rest);
        break;
    case 1:
        ReadBack<Tree>(form, rest);
        break;
    case 2:
        ReadBack<std::vector<std::string>>(form, rest);
        break;
    case 3:
        ReadBack<std::map<int, std::vector<double>>>(form, rest);
        break;
    default:
        ReadBack<std::vector<int>>(form, rest);
        break;
    }
    return 0;
}
