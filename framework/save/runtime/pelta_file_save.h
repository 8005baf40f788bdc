// framework/save/runtime/pelta_file_save.h
// Writes one serialisable value (anything engine::ObjectSerializer takes) to a file and reads it
// back, in the encoding chosen when the instance is made. The path is used as given. A write goes
// to a temporary file that replaces the old one only once complete, so a failed write leaves the
// previous good file in place; the file keeps its mode, and a path that is a symbolic link updates
// the linked file. Failures are logged, never thrown: a failed write just did not happen, a failed
// read gives T's default. A missing file is no failure. Holds no open file.
//   PeltaFileSave save(FileFormat::Json);
//   save.WriteToFile("best.json", best);
//   Score best = save.ReadFromFile<Score>("best.json", Score{});   // Score{} when there is no file
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/object_serializer.h"
#include "framework/save/runtime/file_format.h"
#include "framework/save/runtime/save_error_log.h"

namespace Pelta::Save {

class PeltaFileSave {
public:
    explicit PeltaFileSave(FileFormat fileFormat) : fileFormat(fileFormat) {}

    FileFormat fileFormat;

    template <class T> using SaveAction = std::function<void(const std::string&, const T&)>;
    template <class T> using LoadAction = std::function<T(const std::string&)>;

    // A format outside the enumeration has no writer: MissingReferenceError, before any file is touched.
    template <class T> void WriteToFile(const std::string& filePath, const T& toSave) {
        SaveAction<T> write;
        switch (fileFormat) {
        case FileFormat::Binary:
            write = [this](const std::string& p, const T& v) { WriteBinary(p, v); };
            break;
        case FileFormat::Xml:
            write = [this](const std::string& p, const T& v) { WriteXml(p, v); };
            break;
        case FileFormat::Json:
            write = [this](const std::string& p, const T& v) { WriteJson(p, v); };
            break;
        }
        if (!write) ThrowNoOperation("writer");
        write(filePath, toSave);
    }

    // T's default when there is no file, or when it cannot be read.
    template <class T> T ReadFromFile(const std::string& filePath) {
        return IsFile(filePath) ? ReadFile<T>(filePath) : T{};
    }

    // `defaultValue` only when there is no file: an unreadable one still gives T's default.
    template <class T> T ReadFromFile(const std::string& filePath, T defaultValue) {
        return IsFile(filePath) ? ReadFile<T>(filePath) : defaultValue;
    }

private:
    template <class T> T ReadFile(const std::string& filePath) {
        LoadAction<T> read;
        switch (fileFormat) {
        case FileFormat::Binary:
            read = [this](const std::string& p) { return ReadBinary<T>(p); };
            break;
        case FileFormat::Xml:
            read = [this](const std::string& p) { return ReadXml<T>(p); };
            break;
        case FileFormat::Json:
            read = [this](const std::string& p) { return ReadJson<T>(p); };
            break;
        }
        if (!read) ThrowNoOperation("reader");
        return read(filePath);
    }

    template <class T> void WriteBinary(const std::string& filePath, const T& toSave) {
        Write(filePath, toSave, engine::SerialForm::Binary);
    }
    template <class T> void WriteXml(const std::string& filePath, const T& toSave) {
        Write(filePath, toSave, engine::SerialForm::Xml);
    }
    template <class T> void WriteJson(const std::string& filePath, const T& toSave) {
        Write(filePath, toSave, engine::SerialForm::Json);
    }
    template <class T> T ReadBinary(const std::string& filePath) {
        return Read<T>(filePath, engine::SerialForm::Binary);
    }
    template <class T> T ReadXml(const std::string& filePath) { return Read<T>(filePath, engine::SerialForm::Xml); }
    template <class T> T ReadJson(const std::string& filePath) { return Read<T>(filePath, engine::SerialForm::Json); }

    template <class T> static void Write(const std::string& filePath, const T& toSave, engine::SerialForm form) {
        try {
            // The value is encoded whole before the file is touched.
            ReplaceFile(filePath, engine::ObjectSerializer::Write(form, toSave));
        } catch (const std::exception& failure) {
            LogSaveError(failure);
        }
    }

    template <class T> static T Read(const std::string& filePath, engine::SerialForm form) {
        try {
            return engine::ObjectSerializer::Read<T>(form, ReadWholeFile(filePath));
        } catch (const std::exception& failure) {
            LogLoadError(failure);
            return T{};
        }
    }

    // Only an existing regular file counts; a folder or a missing path does not.
    static bool IsFile(const std::string& filePath);
    // Writes to a temporary file of its own beside the target, flushes it to disk and renames it
    // over the target, which keeps its mode. Throws std::system_error, leaving the target as it was.
    static void ReplaceFile(const std::string& filePath, std::string_view bytes);
    // The file a path names once every symbolic link on it is followed (the path itself otherwise).
    static std::filesystem::path LinkTarget(const std::string& filePath);
    static std::string ReadWholeFile(const std::string& filePath);
    [[noreturn]] void ThrowNoOperation(const char* what) const;
};

} // namespace Pelta::Save
