// The save data's object-graph serializer over the .NET remoting binary format: writes the account
// classes and the outer handler as the game's earlier builds did, and reads them back whatever library
// name the stream carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/save/SaveObject.h"

namespace cq {

class Serializer final {
public:
    // The library the written class records name.
    static constexpr std::string_view kDefaultLibrary =
        "CragmoorQuest, Version=1.1.70.0, Culture=neutral, PublicKeyToken=null";
    static void SetLibrary(std::string library);
    static const std::string& Library();

    // Appends the stream of `obj` to `stream`; false with the reason in `error`.
    static bool Serialize_binary(const SaveObject& obj, std::string& stream, std::string& error);
    // The object of a stream, or none with the reason in `error`.
    static std::shared_ptr<SaveObject> Deserialize_binary(std::string_view stream, std::string& error);

    // With `replace` false and an existing file, answers false without writing. The file is replaced
    // atomically, so a failed write leaves the old one whole.
    static bool SerializeToFile(const SaveObject& obj, const std::string& path, bool replace);
    // None when the file does not exist (silently) or cannot be read (logged).
    static std::shared_ptr<SaveObject> DeserializeFromFile(const std::string& path);
    // Writes at the start of `buffer` without growing it; the length written, 0 (logged) on failure.
    static std::int64_t SerializeToMemory(const SaveObject& obj, std::string& buffer);
    static std::shared_ptr<SaveObject> DeserializeFromMemory(std::string_view buffer, int length);
    static std::shared_ptr<SaveObject> DeserializeFromMemory(std::string_view buffer);
};

}  // namespace cq
