#include "app/IniSettings.h"

#include "app/log/Log.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextValues.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

const std::string CONFIG_SECTION = "Config";
const std::string CONFIG_FILE = "data\\config.ini";
const std::string VERSION_FILE = ".\\.version";

namespace {

std::string& settingsFile()
{
    static std::string path;
    return path;
}

bool writeSetting(const std::string& key, const std::string& value)
{
    const std::string& file = getSettingsFile();
    if (file.empty()) {
        log_line(ERROR()) << "Settings: no save folder, <" << key << "> is not saved";
        return false;
    }
    std::string error;
    if (!platform::writeIniValue(file, CONFIG_SECTION, key, value, &error)) {
        log_line(ERROR()) << "Settings: can't write <" << key << "> to <" << file << ">: " << error;
        return false;
    }
    return true;
}

}  // namespace

const std::string& getSettingsFile()
{
    return settingsFile();
}

void setSettingsFile(const std::string& path)
{
    settingsFile() = path;
    if (path.empty()) return;
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (const std::string& stale : platform::removeStaleTemporaryFiles(folder, {path.substr(folder.size())})) {
        log_line(WARNING()) << "Settings: removed <" << stale << ">, left by a save that was cut short";
    }
}

std::string getConfigString(const std::string& file, const std::string& key,
                            const std::string& defaultValue)
{
    if (file.empty()) return defaultValue;
    return platform::readIniValue(file, CONFIG_SECTION, key).value_or(defaultValue);
}

int getConfigInt(const std::string& key, int defaultValue)
{
    const auto text = platform::readIniValue(CONFIG_FILE, CONFIG_SECTION, key);
    if (!text) return defaultValue;
    return platform::leadingInt(*text);
}

int getConfigIntInRange(const std::string& key, int defaultValue, int minValue, int maxValue)
{
    const auto text = platform::readIniValue(CONFIG_FILE, CONFIG_SECTION, key);
    if (!text) return defaultValue;
    const std::optional<int> value = platform::leadingIntIfAny(*text);
    if (!value) {
        log_line(WARNING()) << "Config: <" << key << "> = <" << *text
                            << "> is not a number, using " << defaultValue;
        return defaultValue;
    }
    if (*value < minValue || *value > maxValue) {
        const int clamped = *value < minValue ? minValue : maxValue;
        log_line(WARNING()) << "Config: <" << key << "> = " << *value << " is outside " << minValue
                            << ".." << maxValue << ", using " << clamped;
        return clamped;
    }
    return *value;
}

float getConfigFloat(const std::string& file, const std::string& key, float defaultValue)
{
    const std::string text = getConfigString(file, key, "");
    return platform::parseFloat(text).value_or(defaultValue);
}

float getConfigFloatInRange(const std::string& file, const std::string& key, float defaultValue,
                            float minValue, float maxValue)
{
    if (file.empty()) return defaultValue;
    const auto text = platform::readIniValue(file, CONFIG_SECTION, key);
    if (!text) return defaultValue;
    // Read wide, so that a value beyond float is still a number too large.
    const std::optional<double> value = platform::parseDouble(*text);
    if (!value) {
        log_line(WARNING()) << "Config: <" << key << "> = <" << *text << "> in <" << file
                            << "> is not a number, using " << defaultValue;
        return defaultValue;
    }
    if (*value < minValue || *value > maxValue) {
        const float bounded = *value < minValue ? minValue : maxValue;
        log_line(WARNING()) << "Config: <" << key << "> = <" << *text << "> in <" << file
                            << "> is outside " << minValue << ".." << maxValue << ", using "
                            << bounded;
        return bounded;
    }
    return static_cast<float>(*value);
}

bool getConfigBool(const std::string& key, const std::string& file, bool defaultValue)
{
    if (file.empty()) return defaultValue;
    const auto text = platform::readIniValue(file, CONFIG_SECTION, key);
    if (!text) return defaultValue;
    const std::optional<bool> value = platform::parseBool(*text);
    // A typing slip must not switch a feature off unseen ("WriteLogs=ture"
    // would stop the very log that could tell).
    if (!value) {
        log_line(WARNING()) << "Config: <" << key << "> = <" << *text << "> in <" << file
                            << "> is neither true nor false, read as false";
    }
    return value.value_or(false);
}

bool setSettingsBool(const std::string& key, bool value)
{
    return writeSetting(key, value ? "true" : "false");
}

bool setSettingsFloat(const std::string& key, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return writeSetting(key, text);
}

const std::string& getSaveFolder()
{
    static const std::string folder = [] {
        const std::string data = platform::userDataFolder();
        if (data.empty()) {
            log_line(ERROR()) << "Can't obtain 'My Documents' folder";
            return std::string();
        }
        return data + "/Velto Productions/Orrelind/";
    }();
    return folder;
}

bool createPath(const std::string& path)
{
    std::string error;
    for (std::string::size_type slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!folder.empty() && !platform::createDirectory(folder, &error)) {
            log_line(ERROR()) << "Can;t create path " << path << " (" << error << ")";
            return false;
        }
    }
    if (!platform::createDirectory(path, &error)) {
        log_line(ERROR()) << "Can;t create path " << path << " (" << error << ")";
        return false;
    }
    return true;
}
