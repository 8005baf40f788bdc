// engine/bounded_binary_input_archive.h
// Reads what cereal::PortableBinaryOutputArchive wrote, byte for byte the same form, without
// trusting anything inside: a count is checked against the bytes left before anything is sized
// by it (an element takes at least one byte), a bool must be 0 or 1, values nest at most
// JsonNode::MaxDepth deep, and reading past the end fails. Every refusal is a cereal::Exception.
// Used by ObjectSerializer; it reads from memory and owns nothing.
//   BoundedBinaryInputArchive archive(payload);   // a std::string_view that outlives the archive
//   archive(value);
#pragma once

#include <bit>
#include <cereal/archives/portable_binary.hpp>
#include <cereal/cereal.hpp>
#include <cereal/details/helpers.hpp>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json.h"

namespace engine {

class BoundedBinaryInputArchive
    : public cereal::InputArchive<BoundedBinaryInputArchive, cereal::AllowEmptyClassElision> {
public:
    explicit BoundedBinaryInputArchive(std::string_view bytes) : InputArchive(this), _bytes(bytes) {
        uint8_t storedLittleEndian = 0;
        (*this)(storedLittleEndian);
        if (storedLittleEndian > 1) throw cereal::Exception("the byte order mark is neither 0 nor 1");
        _swap = (storedLittleEndian == 1) != (std::endian::native == std::endian::little);
    }

    template <std::streamsize ElementSize> void LoadBinary(void* data, size_t size) {
        if (size > Left())
            throw cereal::Exception("wants " + std::to_string(size) + " bytes, " + std::to_string(Left()) + " left");
        if (size == 0) return; // an empty container's data() may be null, which memcpy must not see
        std::memcpy(data, _bytes.data() + _at, size);
        _at += size;
        if (_swap && ElementSize > 1) {
            auto* bytes = static_cast<uint8_t*>(data);
            for (size_t i = 0; i < size; i += ElementSize)
                for (size_t a = i, b = i + ElementSize - 1; a < b; ++a, --b)
                    std::swap(bytes[a], bytes[b]);
        }
    }

    // A container about to be sized by `count`: each of its elements takes at least one byte.
    void CheckCount(uint64_t count) const {
        if (count > Left())
            throw cereal::Exception("claims " + std::to_string(count) + " elements, " + std::to_string(Left()) +
                                    " bytes left");
    }

    void Enter() {
        if (++_depth > JsonNode::MaxDepth)
            throw cereal::Exception("values nest deeper than " + std::to_string(JsonNode::MaxDepth) + " levels");
    }
    void Leave() { --_depth; }

    size_t Left() const { return _bytes.size() - _at; }

private:
    std::string_view _bytes;
    size_t _at = 0;
    bool _swap = false;
    int _depth = 0;
};

template <class T>
requires std::is_arithmetic_v<T>
void CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& archive, T& value) {
    static_assert(!std::is_floating_point_v<T> || std::numeric_limits<T>::is_iec559,
                  "the binary form holds IEEE 754 floats only");
    if constexpr (std::is_same_v<T, bool>) {
        // Any other byte in a bool's storage is undefined behaviour, not "true".
        uint8_t byte = 0;
        archive.template LoadBinary<1>(&byte, 1);
        if (byte > 1) throw cereal::Exception("a bool byte of " + std::to_string(byte));
        value = byte == 1;
    } else {
        archive.template LoadBinary<sizeof(T)>(&value, sizeof(T));
    }
}

template <class T>
void CEREAL_SERIALIZE_FUNCTION_NAME(BoundedBinaryInputArchive& archive, cereal::NameValuePair<T>& pair) {
    archive(pair.value);
}

template <class T> void CEREAL_SERIALIZE_FUNCTION_NAME(BoundedBinaryInputArchive& archive, cereal::SizeTag<T>& tag) {
    archive(tag.size);
    archive.CheckCount(static_cast<uint64_t>(tag.size));
}

template <class T> void CEREAL_LOAD_FUNCTION_NAME(BoundedBinaryInputArchive& archive, cereal::BinaryData<T>& data) {
    using Element = std::remove_pointer_t<T>;
    archive.template LoadBinary<sizeof(Element)>(data.data, static_cast<size_t>(data.size));
}

template <class T> struct IsArchiveWrapper : std::false_type {};
template <class T> struct IsArchiveWrapper<cereal::NameValuePair<T>> : std::true_type {};
template <class T> struct IsArchiveWrapper<cereal::SizeTag<T>> : std::true_type {};
template <class T> struct IsArchiveWrapper<cereal::BinaryData<T>> : std::true_type {};

template <class T> void prologue(BoundedBinaryInputArchive& archive, const T&) {
    // An unscoped enumeration holds only the values of its enumerators' bits: any other stored
    // value would be undefined behaviour. A scoped one holds every value of its underlying type.
    static_assert(!std::is_enum_v<T> || !std::is_convertible_v<T, long long>,
                  "read enumerations as enum class: an unscoped one cannot hold every stored value");
    // Depth counts values that hold values (structures, containers), as the JSON form nests them.
    if constexpr (std::is_class_v<T> && !IsArchiveWrapper<T>::value) archive.Enter();
}
template <class T> void epilogue(BoundedBinaryInputArchive& archive, const T&) {
    if constexpr (std::is_class_v<T> && !IsArchiveWrapper<T>::value) archive.Leave();
}

} // namespace engine

// cereal checks what a value loads from against what the matching writer saves (enumerations, for
// one, load what save_minimal wrote), so it must know the writer of this form.
namespace cereal::traits::detail {
template <> struct get_output_from_input<engine::BoundedBinaryInputArchive> {
    using type = cereal::PortableBinaryOutputArchive;
};
} // namespace cereal::traits::detail
