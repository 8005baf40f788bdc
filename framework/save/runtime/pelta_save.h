// framework/save/runtime/pelta_save.h
// A typed key-value store on top of the engine's preferences: each value lives in entries named
// by the caller's key followed directly by a type word ("Level" as an int is the int entry
// "Levelint"; "Cheat" as a bool is the text entry "Cheatbool", "1" or "0"). 64-bit values are
// kept as eight byte entries ("Kdoublelong0byte" ... "Kdoublelong7byte", least significant
// first). Any other type is stored as an XML document under the key followed by its simple
// type name. It holds no state and never flushes the preferences itself.
//
// Types are matched exactly: bool, std::string and char16_t by type, other integers by size and
// signedness (so int64_t and long long are one type, and uint16_t is "ushort", never a
// character), DateTime is the system clock's time point. A plain char does not compile. std::optional<std::string> is
// the text that may be null: Load<std::optional<std::string>>(key) of a missing entry gives nullopt.
//
// Errors: a failed object save or load is logged ("Error while saving: Read ERRORS-file." or
// "Error while loading: ...") and the load gives the type's default; a stored byte, character,
// date or 64-bit entry that cannot be read back throws UnreadableEntryError to the caller.
// Main thread only.
//   PeltaSave::Save<int>("Level", 3);
//   int level = PeltaSave::Load<int>("Level", 0);
//   if (PeltaSave::HasKey<bool>("Cheat")) PeltaSave::Delete<bool>("Cheat");
#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/object_serializer.h"
#include "engine/preferences.h"
#include "framework/general/simple_type_name.h"
#include "framework/save/runtime/save_error_log.h"

namespace Pelta::Save {

// An entry that exists but does not hold its type's stored form (say, "300" as a byte).
class UnreadableEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Saving an empty std::shared_ptr or a null text: there is nothing to write.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A plain char has no entry of its own: it would take the object path, whose entry for the type
// name "char" is the 16-bit character's, and overwrite it. A character is char16_t, a byte uint8_t.
template <class T>
concept SaveableValue = !std::is_same_v<std::remove_cv_t<T>, char>;

class PeltaSave {
public:
    using DateTime = std::chrono::system_clock::time_point;

    template <SaveableValue T> static void Save(const std::string& key, const T& value);
    // T's default when the entries are missing (nullopt for std::optional<std::string>).
    template <SaveableValue T> static T Load(const std::string& key);
    template <SaveableValue T> static T Load(const std::string& key, T defaultValue);
    template <SaveableValue T> static bool HasKey(const std::string& key);
    template <SaveableValue T> static void Delete(const std::string& key);

private:
    using SaveAction = void (*)(const std::string& key, const std::any& value);
    using LoadAction = std::any (*)(const std::string& key);
    using ExistsAction = bool (*)(const std::string& key);
    using DeleteAction = void (*)(const std::string& key);

    struct Family {
        SaveAction save;
        LoadAction load;
        ExistsAction exists;
        DeleteAction remove;
        bool objectPath = false; // types outside the table
    };

    template <class T> static constexpr bool IsOptionalText = std::is_same_v<T, std::optional<std::string>>;
    template <class T> struct SharedPointer : std::false_type {};
    template <class U> struct SharedPointer<std::shared_ptr<U>> : std::true_type {};

    // Character types other than char16_t are not integers here: they have no entry of their own.
    template <class T>
    static constexpr bool IsInteger =
        std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
        !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;
    template <class T, size_t Size, bool Signed>
    static constexpr bool IsIntegerOf = IsInteger<T> && (sizeof(T) == Size) && (std::is_signed_v<T> == Signed);

    // The declared type decides, in this order; a text that may be null is a text.
    template <class T> static constexpr Family FamilyOf() {
        using V = std::conditional_t<IsOptionalText<T>, std::string, T>;
        if constexpr (IsIntegerOf<V, 4, true>)
            return {SetInt, GetInt, ExistsInt, DeleteInt};
        else if constexpr (std::is_same_v<V, float>)
            return {SetFloat, GetFloat, ExistsFloat, DeleteFloat};
        else if constexpr (std::is_same_v<V, std::string>)
            return {SetString, GetString, ExistsString, DeleteString};
        else if constexpr (std::is_same_v<V, bool>)
            return {SetBool, GetBool, ExistsBool, DeleteBool};
        else if constexpr (std::is_same_v<V, double>)
            return {SetDouble, GetDouble, ExistsDouble, DeleteDouble};
        else if constexpr (IsIntegerOf<V, 8, true>)
            return {SetLong, GetLong, ExistsLong, DeleteLong};
        else if constexpr (IsIntegerOf<V, 1, false>)
            return {SetByte, GetByte, ExistsByte, DeleteByte};
        else if constexpr (IsIntegerOf<V, 2, true>)
            return {SetShort, GetShort, ExistsShort, DeleteShort};
        else if constexpr (std::is_same_v<V, char16_t>)
            return {SetChar, GetChar, ExistsChar, DeleteChar};
        else if constexpr (std::is_same_v<V, DateTime>)
            return {SetDateTime, GetDateTime, ExistsDateTime, DeleteDateTime};
        else if constexpr (IsIntegerOf<V, 4, false>)
            return {SetUnsignedInt, GetUnsignedInt, ExistsUnsignedInt, DeleteUnsignedInt};
        else if constexpr (IsIntegerOf<V, 8, false>)
            return {SetUnsignedLong, GetUnsignedLong, ExistsUnsignedLong, DeleteUnsignedLong};
        else if constexpr (IsIntegerOf<V, 2, false>)
            return {SetUnsignedShort, GetUnsignedShort, ExistsUnsignedShort, DeleteUnsignedShort};
        else
            return {SetObject<T>, GetObject<T>, ExistsObject<T>, DeleteObject<T>, true};
    }

    // Integers travel erased as the exact-width type of their size and signedness.
    template <class T>
    using Exact = std::conditional_t<
        std::is_signed_v<T>,
        std::conditional_t<
            sizeof(T) == 1, int8_t,
            std::conditional_t<sizeof(T) == 2, int16_t, std::conditional_t<sizeof(T) == 4, int32_t, int64_t>>>,
        std::conditional_t<
            sizeof(T) == 1, uint8_t,
            std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>>;

    template <class T> static std::any Erase(const T& value) {
        if constexpr (IsInteger<T>)
            return std::any(static_cast<Exact<T>>(value));
        else
            return std::any(value);
    }
    template <class T> static T Unerase(const std::any& value) {
        if constexpr (IsOptionalText<T>)
            return T(std::any_cast<const std::string&>(value));
        else if constexpr (IsInteger<T>)
            return static_cast<T>(std::any_cast<Exact<T>>(value));
        else
            return std::any_cast<T>(value);
    }

    // A missing object is what only the object path can be handed, and it cannot write it.
    template <class T> static bool IsMissing(const T& value) {
        if constexpr (IsOptionalText<T> || SharedPointer<T>::value)
            return !value;
        else
            return false;
    }

    template <class T> static T LoadValues(const std::string& key) {
        LoadAction action = FamilyOf<T>().load;
        return Unerase<T>(action(key));
    }

    // The object path. The value arrives as a pointer to the caller's object, so the entry is
    // named after its run-time type; reading looks under the declared type's name.
    template <class T> static void SetObject(const std::string& key, const std::any& value);
    template <class T> static std::any GetObject(const std::string& key);
    template <class T> static bool ExistsObject(const std::string& key) {
        return engine::Preferences::HasKey(key + SimpleTypeName(typeid(Declared<T>)));
    }
    template <class T> static void DeleteObject(const std::string& key) {
        engine::Preferences::DeleteKey(key + SimpleTypeName(typeid(Declared<T>)));
    }
    // What a shared pointer points to is what is stored.
    template <class T> struct DeclaredOf : std::type_identity<T> {};
    template <class U> struct DeclaredOf<std::shared_ptr<U>> : std::type_identity<U> {};
    template <class T> using Declared = typename DeclaredOf<T>::type;

    static void SetInt(const std::string& key, const std::any& value);
    static std::any GetInt(const std::string& key);
    static bool ExistsInt(const std::string& key);
    static void DeleteInt(const std::string& key);
    static void SetFloat(const std::string& key, const std::any& value);
    static std::any GetFloat(const std::string& key);
    static bool ExistsFloat(const std::string& key);
    static void DeleteFloat(const std::string& key);
    static void SetString(const std::string& key, const std::any& value);
    static std::any GetString(const std::string& key);
    static bool ExistsString(const std::string& key);
    static void DeleteString(const std::string& key);
    static void SetBool(const std::string& key, const std::any& value);
    static std::any GetBool(const std::string& key);
    static bool ExistsBool(const std::string& key);
    static void DeleteBool(const std::string& key);
    static void SetDouble(const std::string& key, const std::any& value);
    static std::any GetDouble(const std::string& key);
    static bool ExistsDouble(const std::string& key);
    static void DeleteDouble(const std::string& key);
    static void SetLong(const std::string& key, const std::any& value);
    static std::any GetLong(const std::string& key);
    static bool ExistsLong(const std::string& key);
    static void DeleteLong(const std::string& key);
    static void SetByte(const std::string& key, const std::any& value);
    static std::any GetByte(const std::string& key);
    static bool ExistsByte(const std::string& key);
    static void DeleteByte(const std::string& key);
    static void SetShort(const std::string& key, const std::any& value);
    static std::any GetShort(const std::string& key);
    static bool ExistsShort(const std::string& key);
    static void DeleteShort(const std::string& key);
    static void SetChar(const std::string& key, const std::any& value);
    static std::any GetChar(const std::string& key);
    static bool ExistsChar(const std::string& key);
    static void DeleteChar(const std::string& key);
    static void SetDateTime(const std::string& key, const std::any& value);
    static std::any GetDateTime(const std::string& key);
    static bool ExistsDateTime(const std::string& key);
    static void DeleteDateTime(const std::string& key);
    static void SetUnsignedInt(const std::string& key, const std::any& value);
    static std::any GetUnsignedInt(const std::string& key);
    static bool ExistsUnsignedInt(const std::string& key);
    static void DeleteUnsignedInt(const std::string& key);
    static void SetUnsignedLong(const std::string& key, const std::any& value);
    static std::any GetUnsignedLong(const std::string& key);
    static bool ExistsUnsignedLong(const std::string& key);
    static void DeleteUnsignedLong(const std::string& key);
    static void SetUnsignedShort(const std::string& key, const std::any& value);
    static std::any GetUnsignedShort(const std::string& key);
    static bool ExistsUnsignedShort(const std::string& key);
    static void DeleteUnsignedShort(const std::string& key);
};

// --- public operations ------------------------------------------------------------------------

template <SaveableValue T> void PeltaSave::Save(const std::string& key, const T& value) {
    static_assert(!std::is_array_v<T>, "save text as std::string: a character array would take the object path");
    // Chosen by what the value is: a null text is no text, so only the object path takes it
    // (and fails on it).
    if constexpr (FamilyOf<T>().objectPath) {
        SaveAction action = SetObject<T>;
        action(key, std::any(&value));
    } else if constexpr (IsOptionalText<T>) {
        if (value) {
            Save<std::string>(key, *value);
        } else {
            SaveAction action = SetObject<T>;
            action(key, std::any(&value));
        }
    } else {
        SaveAction action = FamilyOf<T>().save;
        action(key, Erase(value));
    }
}

template <SaveableValue T> T PeltaSave::Load(const std::string& key) {
    return HasKey<T>(key) ? LoadValues<T>(key) : T{};
}

template <SaveableValue T> T PeltaSave::Load(const std::string& key, T defaultValue) {
    return HasKey<T>(key) ? LoadValues<T>(key) : defaultValue;
}

template <SaveableValue T> bool PeltaSave::HasKey(const std::string& key) {
    ExistsAction action = FamilyOf<T>().exists;
    return action(key);
}

template <SaveableValue T> void PeltaSave::Delete(const std::string& key) {
    DeleteAction action = FamilyOf<T>().remove;
    action(key);
}

// --- the object path --------------------------------------------------------------------------

template <class T> void PeltaSave::SetObject(const std::string& key, const std::any& value) {
    try {
        const T& object = *std::any_cast<const T*>(value);
        if (IsMissing(object)) throw MissingObjectError("there is no object to save under \"" + key + "\"");
        const auto& target = [&]() -> const auto& {
            if constexpr (IsOptionalText<T> || SharedPointer<T>::value)
                return *object;
            else
                return object;
        }
        ();
        std::string xml = engine::ObjectSerializer::ToXml(target);
        engine::Preferences::SetString(key + SimpleTypeName(typeid(target)), std::move(xml));
    } catch (const std::exception& failure) {
        LogSaveError(failure);
    }
}

template <class T> std::any PeltaSave::GetObject(const std::string& key) {
    using D = Declared<T>;
    try {
        std::string xml = engine::Preferences::GetString(key + SimpleTypeName(typeid(D)));
        if constexpr (SharedPointer<T>::value)
            return std::any(std::make_shared<D>(engine::ObjectSerializer::FromXml<D>(xml)));
        else
            return std::any(engine::ObjectSerializer::FromXml<D>(xml));
    } catch (const std::exception& failure) {
        LogLoadError(failure);
        return std::any(T{});
    }
}

} // namespace Pelta::Save
