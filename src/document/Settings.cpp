/*
 * Keeps per-user settings by key on top of a store that subclasses supply through ReadString and
 * WriteString. Each key's name, kind and default come from a table built from SettingKeys.def in
 * the same order as the Setting enum. No store failure reaches the caller: a read that fails gives
 * the key's default, and a failed write is reported to the failure handler. The failed value is
 * also kept in unsaved_, and later reads return it ahead of the store until a write of that key
 * succeeds.
 */
#include "Settings.h"

#include <charconv>
#include <exception>
#include <stdexcept>

namespace qv {

namespace {

constexpr SettingDef kSettings[] = {
#define QV_SETTING(key, kind, default) {Setting::key, #key, SettingDef::Kind::kind, default},
#include "SettingKeys.def"
#undef QV_SETTING
};

} // namespace

const SettingDef& DefOf(Setting key) {
    // The enum and the table are expanded from the same SettingKeys.def, so a key's numeric value
    // is its row index.
    const SettingDef& def = kSettings[static_cast<size_t>(key)];
    if (def.Key != key)
        throw std::logic_error("the settings table is out of order");
    return def;
}

std::optional<bool> ParseSettingBool(std::string_view text) {
    // from_chars takes no leading '+', so it is dropped here: "+1" reads as yes.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // "12abc" stops short of the end and "4294967296" parses but exceeds INT32_MAX; both give
    // nullopt, as does the empty text.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < INT32_MIN ||
        n > INT32_MAX)
        return std::nullopt;
    return n != 0;
}

void Settings::Failed(const std::string& message) const {
    if (onFailure_)
        onFailure_(message);
}

std::optional<std::string> Settings::Guarded(Setting key) const {
    // A value whose write failed takes precedence over the store's older value.
    const auto kept = unsaved_.find(DefOf(key).Name);
    if (kept != unsaved_.end())
        return kept->second;
    try {
        return ReadString(DefOf(key).Name);
    } catch (const std::exception& e) {
        Failed(e.what());
        return std::nullopt;
    }
}

bool Settings::Guarded(Setting key, std::string_view value) {
    const std::string_view name = DefOf(key).Name;
    try {
        WriteString(name, value);
        // Once the store holds the value, the kept copy is dropped so that later reads go to the
        // store.
        if (const auto kept = unsaved_.find(name); kept != unsaved_.end())
            unsaved_.erase(kept);
        return true;
    } catch (const std::exception& e) {
        unsaved_.insert_or_assign(std::string(name), std::string(value));
        Failed(e.what());
        return false;
    }
}

bool Settings::ReadBool(Setting key) const {
    const SettingDef& def = DefOf(key);
    // A default that does not itself parse gives false.
    const bool fallback = ParseSettingBool(def.Default).value_or(false);
    const std::optional<std::string> stored = Guarded(key);
    if (!stored)
        return fallback;
    return ParseSettingBool(*stored).value_or(fallback);
}

std::string Settings::ReadText(Setting key) const {
    return Guarded(key).value_or(std::string(DefOf(key).Default));
}

bool Settings::WriteBool(Setting key, bool value) {
    return Guarded(key, value ? "1" : "0");
}

bool Settings::WriteText(Setting key, std::string_view value) {
    return Guarded(key, value);
}

} // namespace qv
