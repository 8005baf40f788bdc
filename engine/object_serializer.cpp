#include "engine/object_serializer.h"

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {
namespace {

constexpr char Magic[4] = {'H', 'X', 'O', 'B'};
constexpr uint8_t Version = 1;

uint64_t Checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

uint64_t GetLittleEndian(std::string_view in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

} // namespace

std::string ObjectSerializer::Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string ObjectSerializer::Compact(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString) {
            out += c;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            out += c;
        }
    }
    return out;
}

// magic(4) version(1) typeLength(2) type payloadLength(8) checksum(8) payload, little-endian
std::string ObjectSerializer::WrapBinary(const std::string& typeName, const std::string& payload) {
    if (typeName.size() > 0xFFFF) throw SerializationError(SerialErrorKind::CannotWrite, "type name too long");
    std::string out(Magic, sizeof Magic);
    out += static_cast<char>(Version);
    PutLittleEndian(out, typeName.size(), 2);
    out += typeName;
    PutLittleEndian(out, payload.size(), 8);
    PutLittleEndian(out, Checksum(payload), 8);
    out += payload;
    return out;
}

std::string ObjectSerializer::UnwrapBinary(std::string_view bytes, const std::string& typeName) {
    if (bytes.size() < sizeof Magic + 1 + 2 || bytes.substr(0, sizeof Magic) != std::string_view(Magic, sizeof Magic))
        throw SerializationError(SerialErrorKind::NotThisForm, "not binary object data (no header)");
    if (static_cast<uint8_t>(bytes[4]) != Version)
        throw SerializationError(SerialErrorKind::NotThisForm, "binary object data of an unknown version");
    size_t at = 5;
    size_t typeLength = GetLittleEndian(bytes, at, 2);
    at += 2;
    if (bytes.size() < at + typeLength + 16)
        throw SerializationError(SerialErrorKind::Damaged, "binary data cut short");
    std::string storedType(bytes.substr(at, typeLength));
    at += typeLength;
    if (storedType != typeName) throw WrongType(storedType);
    uint64_t payloadLength = GetLittleEndian(bytes, at, 8);
    uint64_t checksum = GetLittleEndian(bytes, at + 8, 8);
    at += 16;
    std::string_view payload = bytes.substr(at);
    if (payload.size() != payloadLength)
        throw SerializationError(SerialErrorKind::Damaged, payload.size() < payloadLength
                                                               ? "binary data cut short"
                                                               : "bytes after the binary data");
    if (Checksum(payload) != checksum)
        throw SerializationError(SerialErrorKind::Damaged, "binary data changed (checksum)");
    return std::string(payload);
}

SerializationError ObjectSerializer::WrongType(const std::string& storedType) {
    return SerializationError(SerialErrorKind::WrongType, "data holds a value of type " + storedType);
}

} // namespace engine
