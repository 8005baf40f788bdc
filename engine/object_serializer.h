// engine/object_serializer.h
// Turns any cereal-serialisable value (plain types, std containers, or a type with a serialize
// member) into one of three forms and back: an XML document, compact JSON text, or a binary form.
// Every form carries the value's C++ type name, and the binary form opens with a header (magic,
// version, type name, length, checksum), so reading data of another form, of another type, cut
// short or damaged throws SerializationError with its kind instead of giving garbage. Nothing read
// is trusted: every failure inside (a count larger than the data, a bool byte that is not 0 or 1,
// values nesting deeper than JsonNode::MaxDepth, a failed allocation) is a SerializationError, and
// no count is believed past the bytes left: a container reserves at most one element per byte. Enumerations are read as
// enum class only (an unscoped one cannot hold every stored value; it does not compile). The type
// name is the compiler's, so data moves between builds of one compiler, not between compilers.
// It does not touch files: the caller writes and reads the bytes. Any thread, no shared state.
//   // struct Score { int level = 0; float best = 0;
//   //     template <class A> void serialize(A& a) { a(CEREAL_NVP(level), CEREAL_NVP(best)); } };
//   std::string xml = ObjectSerializer::ToXml(Score{3, 1.5f});
//   Score back = ObjectSerializer::FromXml<Score>(xml);            // throws SerializationError
//   std::string bytes = ObjectSerializer::Write(SerialForm::Binary, std::vector<int>{1, 2});
#pragma once

#include <cereal/archives/json.hpp>
#include <cereal/archives/portable_binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/cereal.hpp>
#include <cereal/types/array.hpp>
#include <cereal/types/map.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/utility.hpp>
#include <cereal/types/vector.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/bounded_binary_input_archive.h"

namespace cereal {
// cereal reads an XML bool with a stream that leaves the bool unset on an empty or foreign text,
// and reading an unset bool is undefined behaviour. The writer writes "true" or "false"; anything
// else is damaged data. (A plain function: it is chosen over cereal's template for arithmetic.)
inline void CEREAL_LOAD_FUNCTION_NAME(XMLInputArchive& archive, bool& value) {
    std::string text;
    archive.loadValue(text);
    if (text != "true" && text != "false") throw Exception("a bool written as \"" + text.substr(0, 16) + "\"");
    value = text == "true";
}
} // namespace cereal

namespace engine {

enum class SerialForm { Binary, Xml, Json };

enum class SerialErrorKind {
    NotThisForm, // not data of the form asked for (another form, empty, not a document)
    WrongType,   // a value of another type
    Damaged,     // the right form and type, but cut short, changed or unreadable inside
    CannotWrite, // the value could not be written
};

class SerializationError : public std::runtime_error {
public:
    SerializationError(SerialErrorKind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
    SerialErrorKind kind;
};

class ObjectSerializer {
public:
    template <class T> static std::string Write(SerialForm form, const T& value) {
        try {
            switch (form) {
            case SerialForm::Xml:
                return WriteText<cereal::XMLOutputArchive>(value, cereal::XMLOutputArchive::Options());
            case SerialForm::Json:
                return WriteText<cereal::JSONOutputArchive>(value, cereal::JSONOutputArchive::Options::NoIndent());
            case SerialForm::Binary:
                return WriteBinary(value);
            }
        } catch (const SerializationError&) {
            throw;
        } catch (const std::exception& error) { // cereal's own, or an allocation that failed
            throw SerializationError(SerialErrorKind::CannotWrite, error.what());
        }
        throw SerializationError(SerialErrorKind::CannotWrite, "unknown form");
    }

    template <class T> static T Read(SerialForm form, std::string_view data) {
        switch (form) {
        case SerialForm::Xml:
            return ReadText<cereal::XMLInputArchive, T>(data, form, "XML");
        case SerialForm::Json:
            return ReadText<cereal::JSONInputArchive, T>(data, form, "JSON");
        case SerialForm::Binary:
            return ReadBinary<T>(data);
        }
        throw SerializationError(SerialErrorKind::NotThisForm, "unknown form");
    }

    template <class T> static std::string ToXml(const T& value) { return Write(SerialForm::Xml, value); }
    template <class T> static T FromXml(std::string_view text) { return Read<T>(SerialForm::Xml, text); }
    template <class T> static std::string ToJson(const T& value) { return Write(SerialForm::Json, value); }
    template <class T> static T FromJson(std::string_view text) { return Read<T>(SerialForm::Json, text); }
    // Bytes in a string.
    template <class T> static std::string ToBinary(const T& value) { return Write(SerialForm::Binary, value); }
    template <class T> static T FromBinary(std::string_view bytes) { return Read<T>(SerialForm::Binary, bytes); }

    // The name every form stores with the value, e.g. "std::vector<int, std::allocator<int> >".
    template <class T> static std::string TypeName() { return Demangle(typeid(T).name()); }

private:
    static std::string Demangle(const char* mangled);
    // cereal always breaks JSON into lines; the whitespace between tokens goes.
    static std::string Compact(const std::string& json);
    static std::string WrapBinary(const std::string& typeName, const std::string& payload);
    // Checks the header and returns the payload.
    static std::string_view UnwrapBinary(std::string_view bytes, const std::string& typeName);
    // Refuses (Damaged) text the parsers under cereal must not see: nesting deeper than the bound
    // (they recurse per level), and for JSON a zero written oddly (its parse is undefined).
    static void CheckNesting(SerialForm form, std::string_view text);
    static SerializationError Damaged(const char* formName, const std::exception& error);

    template <class Archive, class T, class Options>
    static std::string WriteText(const T& value, const Options& options) {
        std::ostringstream out;
        {
            Archive archive(out, options); // completes the document when it closes
            archive(cereal::make_nvp("type", TypeName<T>()), cereal::make_nvp("value", value));
        }
        if constexpr (std::is_same_v<Archive, cereal::JSONOutputArchive>) return Compact(out.str());
        return out.str();
    }

    template <class Archive, class T> static T ReadText(std::string_view text, SerialForm form, const char* formName) {
        CheckNesting(form, text);
        std::istringstream in{std::string(text)};
        std::optional<Archive> archive;
        std::string storedType;
        try {
            archive.emplace(in);
            (*archive)(cereal::make_nvp("type", storedType));
        } catch (const cereal::Exception& error) {
            throw SerializationError(SerialErrorKind::NotThisForm,
                                     std::string("not ") + formName + " data: " + error.what());
        } catch (const std::exception& error) {
            throw Damaged(formName, error);
        }
        if (storedType != TypeName<T>()) throw WrongType(storedType);
        T value{};
        try {
            (*archive)(cereal::make_nvp("value", value));
        } catch (const std::exception& error) { // cereal's own, a number that does not read as one, ...
            throw Damaged(formName, error);
        }
        return value;
    }

    template <class T> static std::string WriteBinary(const T& value) {
        std::ostringstream payload;
        {
            cereal::PortableBinaryOutputArchive archive(payload);
            archive(value);
        }
        return WrapBinary(TypeName<T>(), payload.str());
    }

    template <class T> static T ReadBinary(std::string_view bytes) {
        std::string_view payload = UnwrapBinary(bytes, TypeName<T>());
        T value{};
        try {
            BoundedBinaryInputArchive archive(payload);
            archive(value);
            if (archive.Left() != 0)
                throw SerializationError(SerialErrorKind::Damaged, "damaged binary data: bytes left after the value");
        } catch (const SerializationError&) {
            throw;
        } catch (const std::exception& error) {
            throw Damaged("binary", error);
        }
        return value;
    }

    static SerializationError WrongType(const std::string& storedType);
};

} // namespace engine
