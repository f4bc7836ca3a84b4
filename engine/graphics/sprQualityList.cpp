// The quality list.
#include "engine/graphics/sprQualityList.h"

#include <utility>
#include <vector>

namespace {

// The list is built on first use, so it exists even when another file's static initialiser adds to
// it.
std::vector<std::pair<int, uint32_t>>& List()
{
    static std::vector<std::pair<int, uint32_t>> list;
    return list;
}

} // namespace

void sprQualityListAdd(int quality, uint32_t key)
{
    List().emplace_back(quality, key);
}

bool sprQualityListFind(uint32_t key, int* quality)
{
    // Duplicate keys stay in the list and count, but the earliest added one answers.
    for (const auto& entry : List())
        if (entry.second == key) {
            if (quality)
                *quality = entry.first;
            return true;
        }
    return false;
}

int sprQualityListCount()
{
    return static_cast<int>(List().size());
}
