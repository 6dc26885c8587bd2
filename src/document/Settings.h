#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The per-user settings, by key; their names, kinds and defaults are in SettingKeys.def.
enum class Setting : uint8_t {
#define QV_SETTING(key, kind, default) key,
#include "SettingKeys.def"
#undef QV_SETTING
};

struct SettingDef {
    enum class Kind : uint8_t { Bool, Text };
    Setting Key;
    std::string_view Name;
    Kind Type;
    std::string_view Default;
};

const SettingDef& DefOf(Setting key);
// The settings of File > Open Recent, the most recent first.
inline constexpr Setting kRecentFiles[] = {Setting::RecentFile1, Setting::RecentFile2, Setting::RecentFile3,
                                           Setting::RecentFile4, Setting::RecentFile5, Setting::RecentFile6,
                                           Setting::RecentFile7, Setting::RecentFile8};

// The per-user settings: named text values in a store. The window keeps them in the settings store
// of the platform; tests and the command line may supply their own.
//
// A store can fail: a home folder that is full or read-only, a value someone stored as something
// other than a text. The program never stops for that: reading a value that cannot be read gives its
// default, and a write that fails is reported to the failure handler (the window says so in its
// status bar) while the value is kept in memory, so the choice holds until the program ends.
class Settings {
public:
    virtual ~Settings() = default;

    // The store itself. Either may fail with an Error.
    virtual std::optional<std::string> ReadString(std::string_view name) const = 0;
    virtual void WriteString(std::string_view name, std::string_view value) = 0;

    // Guarded reads: the default when the value is absent or cannot be read as its kind.
    bool ReadBool(Setting key) const;
    std::string ReadText(Setting key) const;
    // Guarded writes: false when the store failed, which the failure handler has heard.
    bool WriteBool(Setting key, bool value);
    bool WriteText(Setting key, std::string_view value);

    // Hears the message of every read or write that failed.
    using FailureHandler = std::function<void(const std::string& message)>;
    void OnFailure(FailureHandler handler) { onFailure_ = std::move(handler); }

private:
    std::optional<std::string> Guarded(Setting key) const;
    bool Guarded(Setting key, std::string_view value);
    void Failed(const std::string& message) const;

    FailureHandler onFailure_;
    // Values whose write failed, by name.
    std::map<std::string, std::string, std::less<>> unsaved_;
};

// A yes/no text as the store keeps it: a whole number (32-bit, as the registry's texts were read), 0
// for no and any other for yes; nullopt for anything else (the empty text, "yes").
std::optional<bool> ParseSettingBool(std::string_view text);

// Settings held in memory.
class MemorySettings : public Settings {
public:
    std::optional<std::string> ReadString(std::string_view name) const override {
        auto it = values_.find(std::string(name));
        if (it == values_.end())
            return std::nullopt;
        return it->second;
    }
    void WriteString(std::string_view name, std::string_view value) override {
        values_[std::string(name)] = std::string(value);
    }

private:
    std::map<std::string, std::string> values_;
};

} // namespace qv
