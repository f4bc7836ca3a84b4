// The quality list: sprite qualities by quality key (grNameHash of a normalised file name),
// appended to by sprite description files and read when a sprite loads.
#pragma once

#include <cstdint>

void sprQualityListAdd(int quality, uint32_t key);
// The quality of the first entry with the key; false when none has it.
bool sprQualityListFind(uint32_t key, int* quality);
int sprQualityListCount();
