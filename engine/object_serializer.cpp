/*
 * Frames and checks serialised data for the templates in the header, which call these helpers
 * around cereal. On writing, JSON text loses its whitespace and a binary payload gets a header in
 * front; on reading, text is scanned before a parser sees it, and a binary header is taken apart
 * field by field before its payload is decoded. WrapBinary and UnwrapBinary must agree on each
 * width and offset. Rejected data leaves as a SerializationError, and the order of the checks
 * decides which kind the caller gets.
 */
#include "engine/object_serializer.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {
namespace {

constexpr char Magic[4] = {'H', 'X', 'O', 'B'};
// Compared for equality on reading, so raising it makes data already written come back as
// NotThisForm.
constexpr uint8_t Version = 1;

uint64_t Checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// Shifting the value instead of copying its memory gives the same bytes on any host: 258 in 2
// bytes is 02 01.
void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The caller must have checked that at + bytes lies within the view, since operator[] does not.
// The cast through unsigned char keeps a byte such as 0xFF from sign-extending over the higher
// ones, and widening before the shift makes room for shifts of up to 56.
uint64_t GetLittleEndian(std::string_view in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

} // namespace

std::string ObjectSerializer::Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails the
    // raw name is used; writer and reader both come through here, so their names still compare
    // equal.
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
            // The character after a backslash is taken as it is, so the inner quote of "a\" b"
            // does not end the string and the space after it survives.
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
    // The length field has two bytes: a longer name would be stored with only the low 16 bits of
    // its length, and the reader would look for the payload in the wrong place.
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

// The returned view points into bytes, so the caller must keep them alive while decoding. For the
// type "int" the payload starts at 4 + 1 + 2 + 3 + 16 = 26.
std::string_view ObjectSerializer::UnwrapBinary(std::string_view bytes, const std::string& typeName) {
    if (bytes.size() < sizeof Magic + 1 + 2 || bytes.substr(0, sizeof Magic) != std::string_view(Magic, sizeof Magic))
        throw SerializationError(SerialErrorKind::NotThisForm, "not binary object data (no header)");
    if (static_cast<uint8_t>(bytes[4]) != Version)
        throw SerializationError(SerialErrorKind::NotThisForm, "binary object data of an unknown version");
    size_t at = 5;
    size_t typeLength = GetLittleEndian(bytes, at, 2);
    at += 2;
    // Covers the name and the two 8-byte fields after it, so the reads below stay inside.
    // typeLength is at most 65535, so the sum cannot wrap.
    if (bytes.size() < at + typeLength + 16)
        throw SerializationError(SerialErrorKind::Damaged, "binary data cut short");
    std::string storedType(bytes.substr(at, typeLength));
    at += typeLength;
    // Comes before the payload checks, so data of another type reports WrongType even when its
    // payload is also cut or changed.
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
    return payload;
}

namespace {

// Whether the elements of an XML text nest at most `maxDepth` deep, in one pass that skips
// comments, CDATA, declarations and quoted attribute values. Not a validator: it only has to
// count what the XML parser would recurse into.
bool XmlNestsWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    auto skipPast = [&](size_t from, std::string_view end) {
        size_t at = text.find(end, from);
        return at == std::string_view::npos ? text.size() : at + end.size();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
        } else if (text.substr(i, 4) == "<!--") {
            // Comments and CDATA are tested before the plain "<!" they also begin with, whose skip
            // would stop at the first '>' inside them.
            i = skipPast(i + 4, "-->");
        } else if (text.substr(i, 9) == "<![CDATA[") {
            i = skipPast(i + 9, "]]>");
        } else if (text.substr(i, 2) == "<?") {
            i = skipPast(i + 2, "?>");
        } else if (text.substr(i, 2) == "<!") {
            i = skipPast(i + 2, ">");
        } else if (text.substr(i, 2) == "</") {
            // Held at zero, since a stray closing tag would otherwise take depth negative and let
            // later elements nest deeper than the bound.
            if (depth > 0) --depth;
            i = skipPast(i + 2, ">");
        } else {
            // an opening tag: to its '>', past quoted values that may hold '>' or "/>"
            char quote = 0, last = 0;
            for (++i; i < text.size(); ++i) {
                char c = text[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
                // A value ending in a slash, as in b="x/", leaves last at the closing quote, so
                // the tag counts as open; only a slash outside quotes marks an element that closes
                // itself.
                if (!std::isspace(static_cast<unsigned char>(c))) last = c;
            }
            ++i;
            if (last != '/' && ++depth > maxDepth) return false;
        }
    }
    return true;
}

// Whether the JSON text holds, outside strings, a zero written with an exponent ("0e300") or with
// more than 20 fraction digits. The JSON parser under cereal reads such a zero by counting the
// leading zero bits of a zero significand, which is undefined; our writer writes zero as "0.0".
bool HasOddlyWrittenZero(std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (!digit(c)) continue; // outside strings, digits only start numbers
        bool zero = true, point = false;
        int fractionDigits = 0;
        for (; i < text.size() && (digit(text[i]) || (text[i] == '.' && !point)); ++i) {
            if (text[i] == '.')
                point = true;
            else if (point)
                ++fractionDigits;
            if (text[i] != '0' && text[i] != '.') zero = false;
        }
        bool exponent = i < text.size() && (text[i] == 'e' || text[i] == 'E');
        // "0.0" passes with one fraction digit and no exponent, "0.00e5" is caught, and "10e5" is
        // not a zero.
        if (zero && (exponent || fractionDigits > 20)) return true;
        --i; // the character after the number is looked at next
    }
    return false;
}

} // namespace

void ObjectSerializer::CheckNesting(SerialForm form, std::string_view text) {
    bool within = form == SerialForm::Json ? JsonNode::NestsWithin(text) : XmlNestsWithin(text, JsonNode::MaxDepth);
    if (!within)
        throw SerializationError(SerialErrorKind::Damaged, "damaged data: it nests deeper than " +
                                                               std::to_string(JsonNode::MaxDepth) + " levels");
    if (form == SerialForm::Json && HasOddlyWrittenZero(text))
        throw SerializationError(SerialErrorKind::Damaged, "damaged JSON data: a zero our writer does not write");
}

// Returns the error instead of throwing it, so the throw stands in the caller, where the path
// visibly ends.
SerializationError ObjectSerializer::Damaged(const char* formName, const std::exception& error) {
    return SerializationError(SerialErrorKind::Damaged, std::string("damaged ") + formName + " data: " + error.what());
}

SerializationError ObjectSerializer::WrongType(const std::string& storedType) {
    return SerializationError(SerialErrorKind::WrongType, "data holds a value of type " + storedType);
}

} // namespace engine
