/*
 * Turns plain values into preferences entries and back, with one set, get, exists and delete
 * function per type. The header's templates pick the four by the declared type and pass values
 * inside std::any, so each setter can count on the exact type it casts to, and Load asks the
 * exists function before it calls a getter. Ints, floats and texts go straight to the store, while
 * the other types are first converted to an int or a text. Double and unsigned long go through
 * long, and long through byte, so a change to the byte entries changes all the 64-bit types.
 */
#include "framework/save/runtime/pelta_save.h"

#include <bit>
#include <charconv>

#include "engine/culture.h"

namespace Pelta::Save {

using engine::Preferences;

namespace {

// UTF-8 of one UTF-16 unit; a lone surrogate keeps its three-byte form so it reads back as itself.
std::string EncodeUnit(char16_t unit) {
    std::string text;
    if (unit < 0x80) {
        text += static_cast<char>(unit);
    } else if (unit < 0x800) {
        // Two bytes carry 5 + 6 bits: U+00E9 becomes C3 A9.
        text += static_cast<char>(0xC0 | (unit >> 6));
        text += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        // Three bytes carry 4 + 6 + 6 bits, enough for every 16-bit unit: U+20AC becomes E2 82 AC,
        // and the lone surrogate D83D becomes ED A0 BD.
        text += static_cast<char>(0xE0 | (unit >> 12));
        text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return text;
}

// The first UTF-16 unit of a UTF-8 text: a character beyond the basic plane gives its high
// surrogate. Broken bytes read as the replacement character, as a platform string would.
char16_t FirstUnit(const std::string& text) {
    constexpr char16_t Replacement = 0xFFFD;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The size test comes first, so a text cut off in the middle of a character counts as broken
    // instead of being read past its end.
    auto continuation = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    // Needs a text of at least one byte; GetChar turns an empty one away before calling.
    unsigned char lead = byte(0);
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0 && continuation(1)) return static_cast<char16_t>(((lead & 0x1F) << 6) | (byte(1) & 0x3F));
    // Surrogates are let through here, unlike in a strict decoder, because EncodeUnit writes them
    // in this form: ED A0 BD gives D83D again.
    if ((lead & 0xF0) == 0xE0 && continuation(1) && continuation(2))
        return static_cast<char16_t>(((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
    if ((lead & 0xF8) == 0xF0 && continuation(1) && continuation(2) && continuation(3)) {
        uint32_t point = ((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        // U+1F600 leaves 0xF600 after the subtraction, whose upper bits 0x3D give the high
        // surrogate D83D. Four bytes that spell a point of FFFF or less, or one above 10FFFF, are
        // refused.
        return point > 0xFFFF && point <= 0x10FFFF ? static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10))
                                                   : Replacement;
    }
    return Replacement;
}

// SetByte and its siblings append "byte" to this, so key "K" and index 0 end up as the entry
// "Klong0byte". The index has to stay a single digit; callers pass 0 to 7.
std::string ByteKey(const std::string& key, int index) {
    return key + "long" + static_cast<char>('0' + index);
}

} // namespace

// --- int, float, string, bool ----------------------------------------------------------------

void PeltaSave::SetInt(const std::string& key, const std::any& value) {
    // The cast throws std::bad_any_cast for anything but int32_t; Erase in the header has already
    // converted the caller's integer to that type.
    Preferences::SetInt(key + "int", std::any_cast<int32_t>(value));
}
std::any PeltaSave::GetInt(const std::string& key) {
    return Preferences::GetInt(key + "int");
}
bool PeltaSave::ExistsInt(const std::string& key) {
    // Looks at the int entry alone, so a key saved only as another type counts as missing.
    return Preferences::HasKey(key + "int");
}
void PeltaSave::DeleteInt(const std::string& key) {
    Preferences::DeleteKey(key + "int");
}

void PeltaSave::SetFloat(const std::string& key, const std::any& value) {
    Preferences::SetFloat(key + "float", std::any_cast<float>(value));
}
std::any PeltaSave::GetFloat(const std::string& key) {
    return Preferences::GetFloat(key + "float");
}
bool PeltaSave::ExistsFloat(const std::string& key) {
    return Preferences::HasKey(key + "float");
}
void PeltaSave::DeleteFloat(const std::string& key) {
    Preferences::DeleteKey(key + "float");
}

void PeltaSave::SetString(const std::string& key, const std::any& value) {
    // A null optional text never gets here: Save unwraps a present one and sends a null one down
    // the object path.
    Preferences::SetString(key + "string", std::any_cast<std::string>(value));
}
std::any PeltaSave::GetString(const std::string& key) {
    return Preferences::GetString(key + "string");
}
bool PeltaSave::ExistsString(const std::string& key) {
    return Preferences::HasKey(key + "string");
}
void PeltaSave::DeleteString(const std::string& key) {
    Preferences::DeleteKey(key + "string");
}

void PeltaSave::SetBool(const std::string& key, const std::any& value) {
    Preferences::SetString(key + "bool", std::any_cast<bool>(value) ? "1" : "0");
}
// Any text but "1" reads false, so a damaged entry falls back to off rather than failing.
std::any PeltaSave::GetBool(const std::string& key) {
    return Preferences::GetString(key + "bool") == "1";
}
bool PeltaSave::ExistsBool(const std::string& key) {
    return Preferences::HasKey(key + "bool");
}
void PeltaSave::DeleteBool(const std::string& key) {
    Preferences::DeleteKey(key + "bool");
}

// --- the 64-bit types: eight byte entries -----------------------------------------------------

void PeltaSave::SetLong(const std::string& key, const std::any& value) {
    // Unsigned, so the shifts below work on the plain bit pattern of a negative number: -2 is
    // stored as 254 followed by seven times 255.
    auto bits = static_cast<uint64_t>(std::any_cast<int64_t>(value));
    // Each cast to uint8_t keeps the low eight bits of what the shift leaves: 300 gives 44 for
    // byte 0, 1 for byte 1 and 0 for the rest.
    for (int i = 0; i < 8; ++i)
        SetByte(ByteKey(key, i), static_cast<uint8_t>(bits >> (8 * i)));
}
std::any PeltaSave::GetLong(const std::string& key) {
    uint64_t bits = 0;
    // Each byte is widened to 64 bits before the shift, since a uint8_t would otherwise be
    // promoted to int, too narrow for shifts of 32 and more. An unreadable byte throws from
    // GetByte, so no half-assembled number is returned.
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t{std::any_cast<uint8_t>(GetByte(ByteKey(key, i)))} << (8 * i);
    return static_cast<int64_t>(bits);
}
// One missing byte makes the whole value missing.
bool PeltaSave::ExistsLong(const std::string& key) {
    for (int i = 0; i < 8; ++i)
        if (!ExistsByte(ByteKey(key, i))) return false;
    return true;
}
void PeltaSave::DeleteLong(const std::string& key) {
    // Deletes all eight without asking ExistsLong, so the remains of an incomplete value go too.
    for (int i = 0; i < 8; ++i)
        DeleteByte(ByteKey(key, i));
}

// The raw IEEE 754 pattern, not a numeric conversion.
void PeltaSave::SetDouble(const std::string& key, const std::any& value) {
    // The added "double" keeps these entries apart from a long saved under the same key. 1.0 has
    // the pattern 3FF0000000000000, so byte 7 is 63, byte 6 is 240 and the others are 0.
    SetLong(key + "double", std::bit_cast<int64_t>(std::any_cast<double>(value)));
}
std::any PeltaSave::GetDouble(const std::string& key) {
    return std::bit_cast<double>(std::any_cast<int64_t>(GetLong(key + "double")));
}
bool PeltaSave::ExistsDouble(const std::string& key) {
    return ExistsLong(key + "double");
}
void PeltaSave::DeleteDouble(const std::string& key) {
    DeleteLong(key + "double");
}

void PeltaSave::SetUnsignedLong(const std::string& key, const std::any& value) {
    // The same 64 bits seen as signed, since SetLong casts to int64_t: the largest value travels
    // as -1 and is stored as eight times 255.
    SetLong(key + "ulong", std::bit_cast<int64_t>(std::any_cast<uint64_t>(value)));
}
std::any PeltaSave::GetUnsignedLong(const std::string& key) {
    return std::bit_cast<uint64_t>(std::any_cast<int64_t>(GetLong(key + "ulong")));
}
bool PeltaSave::ExistsUnsignedLong(const std::string& key) {
    return ExistsLong(key + "ulong");
}
void PeltaSave::DeleteUnsignedLong(const std::string& key) {
    DeleteLong(key + "ulong");
}

// --- byte, short, char, DateTime, uint, ushort ------------------------------------------------

void PeltaSave::SetByte(const std::string& key, const std::any& value) {
    Preferences::SetString(key + "byte", std::to_string(std::any_cast<uint8_t>(value)));
}
std::any PeltaSave::GetByte(const std::string& key) {
    std::string text = Preferences::GetString(key + "byte");
    unsigned int parsed = 0;
    // Parsed into a type wider than a byte, so that "300" arrives as 300 and fails the range test.
    // The end test refuses trailing text such as "12x"; a minus sign is already an error for an
    // unsigned target.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || parsed > 255)
        throw UnreadableEntryError("the entry \"" + key + "byte\" holds \"" + text + "\", not a byte from 0 to 255");
    return static_cast<uint8_t>(parsed);
}
bool PeltaSave::ExistsByte(const std::string& key) {
    return Preferences::HasKey(key + "byte");
}
void PeltaSave::DeleteByte(const std::string& key) {
    Preferences::DeleteKey(key + "byte");
}

void PeltaSave::SetShort(const std::string& key, const std::any& value) {
    Preferences::SetInt(key + "short", std::any_cast<int16_t>(value));
}
std::any PeltaSave::GetShort(const std::string& key) {
    // The cast keeps the low 16 bits, which leaves everything SetShort wrote unchanged. An entry
    // beyond the range wraps instead of throwing: 70000 reads as 4464.
    return static_cast<int16_t>(Preferences::GetInt(key + "short"));
}
bool PeltaSave::ExistsShort(const std::string& key) {
    return Preferences::HasKey(key + "short");
}
void PeltaSave::DeleteShort(const std::string& key) {
    Preferences::DeleteKey(key + "short");
}

void PeltaSave::SetChar(const std::string& key, const std::any& value) {
    Preferences::SetString(key + "char", EncodeUnit(std::any_cast<char16_t>(value)));
}
std::any PeltaSave::GetChar(const std::string& key) {
    std::string text = Preferences::GetString(key + "char");
    // FirstUnit reads the first byte unconditionally, so an empty text has to stop here.
    if (text.empty()) throw UnreadableEntryError("the entry \"" + key + "char\" holds no character");
    return FirstUnit(text);
}
bool PeltaSave::ExistsChar(const std::string& key) {
    return Preferences::HasKey(key + "char");
}
void PeltaSave::DeleteChar(const std::string& key) {
    Preferences::DeleteKey(key + "char");
}

void PeltaSave::SetDateTime(const std::string& key, const std::any& value) {
    Preferences::SetString(key + "DateTime", engine::Culture::FormatDateTime(std::any_cast<DateTime>(value)));
}
std::any PeltaSave::GetDateTime(const std::string& key) {
    std::string text = Preferences::GetString(key + "DateTime");
    std::optional<DateTime> when = engine::Culture::ParseDateTime(text);
    if (!when) throw UnreadableEntryError("the entry \"" + key + "DateTime\" holds \"" + text + "\", not a date");
    // Unwrapped, because the header casts the result to DateTime and not to an optional.
    return *when;
}
bool PeltaSave::ExistsDateTime(const std::string& key) {
    return Preferences::HasKey(key + "DateTime");
}
void PeltaSave::DeleteDateTime(const std::string& key) {
    Preferences::DeleteKey(key + "DateTime");
}

// From 2^31 up the value is kept as a negative int: the same 32 bits.
void PeltaSave::SetUnsignedInt(const std::string& key, const std::any& value) {
    // 3000000000 is stored as -1294967296, and GetUnsignedInt turns it back bit for bit.
    Preferences::SetInt(key + "uint", std::bit_cast<int32_t>(std::any_cast<uint32_t>(value)));
}
std::any PeltaSave::GetUnsignedInt(const std::string& key) {
    return std::bit_cast<uint32_t>(Preferences::GetInt(key + "uint"));
}
bool PeltaSave::ExistsUnsignedInt(const std::string& key) {
    return Preferences::HasKey(key + "uint");
}
void PeltaSave::DeleteUnsignedInt(const std::string& key) {
    Preferences::DeleteKey(key + "uint");
}

void PeltaSave::SetUnsignedShort(const std::string& key, const std::any& value) {
    Preferences::SetInt(key + "ushort", std::any_cast<uint16_t>(value));
}
std::any PeltaSave::GetUnsignedShort(const std::string& key) {
    // Values from 32768 to 65535 fit the stored int as they are, so they stay positive there and
    // the cast back does not alter them.
    return static_cast<uint16_t>(Preferences::GetInt(key + "ushort"));
}
bool PeltaSave::ExistsUnsignedShort(const std::string& key) {
    return Preferences::HasKey(key + "ushort");
}
void PeltaSave::DeleteUnsignedShort(const std::string& key) {
    Preferences::DeleteKey(key + "ushort");
}

} // namespace Pelta::Save
