// The settings files' paths and the platform sections (internal to engine/config).
#pragma once

#include <string>

// The platform names in order (only "win"); null past the last.
const char* settingsPlatformName(int index);
// The platform section of section: section, "_" and the platform name.
std::string settingsPlatformSection(const char* section, const char* platform);
