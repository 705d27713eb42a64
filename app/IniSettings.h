#pragma once

#include <string>

// Access to the game's INI files: the read-only game configuration, the
// player's settings in the save folder and the build description. Every
// value lives in the section CONFIG_SECTION.

extern const std::string CONFIG_SECTION;  // "Config"
extern const std::string CONFIG_FILE;     // the game configuration
extern const std::string VERSION_FILE;    // the build description

// The player's settings file: empty until Game::init places it in the save folder.
const std::string& getSettingsFile();
// Also removes what writes of that file left behind when cut short by a kill.
void setSettingsFile(const std::string& path);

std::string getConfigString(const std::string& file, const std::string& key,
                            const std::string& defaultValue);
// The decimal number at the start of the configuration value; 0 when the
// value does not start with a number; the default when the key is missing.
int getConfigInt(const std::string& key, int defaultValue);
// Like getConfigInt, but a value that is not a number gives the default and
// one outside [minValue, maxValue] is clamped, each with a WARNING.
int getConfigIntInRange(const std::string& key, int defaultValue, int minValue, int maxValue);
// The default unless the whole value is a finite number.
float getConfigFloat(const std::string& file, const std::string& key, float defaultValue);
// A number in file that must lie within [minValue, maxValue]: a missing key
// gives the default; a value that is not a number gives the default and one
// outside is taken as the nearer end, each with a WARNING.
float getConfigFloatInRange(const std::string& file, const std::string& key, float defaultValue,
                            float minValue, float maxValue);
// True for "true" or "1" in any case; a missing key gives the default.
bool getConfigBool(const std::string& key, const std::string& file, bool defaultValue);

// Write the player's settings ("true"/"false"; floats with 9 significant
// digits). A failed write logs an ERROR and keeps the old file.
bool setSettingsBool(const std::string& key, bool value);
bool setSettingsFloat(const std::string& key, float value);

// The folder that holds the settings and the profiles, ending with '/'. It is
// looked up once; empty when the user has no data folder (nothing is saved).
const std::string& getSaveFolder();

// Creates every missing folder of a '/'-separated path.
bool createPath(const std::string& path);
