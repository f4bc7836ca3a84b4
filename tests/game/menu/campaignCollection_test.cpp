// The collection items the campaign's levels place agree with what the level map says of them:
// each item lies on one level only, looks on the level as it does on the map's item strip, and
// its hint names, in every language, the slot it lies on as the level map titles it; the stars
// that show the hint can be earned on the slots before it, where the campaign gives that many.
// All nine items lie on the campaign's levels.
#include "game/demoDataTables.h"
#include "game/model/cProfile.h"
#include "game/rules/gameScores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

namespace campaignCollection {

using demoData::Keys;
using demoData::Value;

// The text names the title, not as the start of a longer number ("Level 3" in "Level 33").
bool NamesTitle(const std::string& text, const std::string& title)
{
    for (size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1)) {
        const size_t end = at + title.size();
        if (end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end])))
            return true;
    }
    return false;
}

TEST(CampaignCollection, EachPlacedItemLooksAndReadsAsWhereItLies)
{
    const Keys pictures = demoData::AnimationPictures();
    const auto strip =
        demoData::Sections(demoData::Repository() / "data/interface/uicollectionbutton.ini");
    // Every text column the game may read the hint from: the localisation's languages, and the
    // translation file behind them.
    std::map<std::string, Keys> languages = demoData::Localisation();
    ASSERT_TRUE(languages.count("en") && languages.count("ru"));
    languages["translation.ini"] = demoData::Translations();
    auto slots = demoData::CampaignSlots();
    ASSERT_FALSE(slots.empty());
    std::sort(slots.begin(), slots.end());
    const int campaignStars = 3 * static_cast<int>(slots.size());
    std::map<int, std::string> placedOn;
    int slotsBefore = 0;
    int placed = 0;
    for (const auto& [slot, level] : slots) {
        for (const auto& [section, keys] : demoData::Sections(demoData::MapFile(level))) {
            if (Value(keys, "type") != "collection_item")
                continue;
            ++placed;
            const std::string where = "slot " + std::to_string(slot) + " (level " +
                                      std::to_string(level) + ") [" + section + "]";
            const int item = std::atoi(Value(keys, "item").c_str());
            ASSERT_TRUE(item >= 0 && item <= 8) << where << ": item " << item;
            const auto [other, first] = placedOn.emplace(item, where);
            EXPECT_TRUE(first) << where << ": item " << item << " lies on " << other->second
                               << " too";
            const std::string button = "Button" + std::to_string(item + 1);
            std::string stripPicture;
            for (const auto& [name, buttonKeys] : strip)
                if (name == button)
                    stripPicture = Value(buttonKeys, "normal");
            EXPECT_FALSE(stripPicture.empty()) << "no [" << button << "] on the item strip";
            EXPECT_EQ(Value(pictures, Value(keys, "anim0")), stripPicture)
                << where << ": item " << item << " looks unlike its picture on the item strip";
            const std::string hintKey = "#COLLECTION_HINT_" + std::to_string(item);
            for (const auto& [language, texts] : languages) {
                const std::string title = Value(texts, "#LEVEL") + " " + std::to_string(slot);
                EXPECT_TRUE(NamesTitle(Value(texts, hintKey), title))
                    << where << ", " << language << ": " << hintKey << " \""
                    << Value(texts, hintKey) << "\" does not name \"" << title << "\"";
            }
            // The last items ask more stars than the whole demo campaign gives: their hints
            // stay closed and a player comes upon them.
            if (gameCollectionItemStars(item) <= campaignStars) {
                EXPECT_LE(gameCollectionItemStars(item), 3 * slotsBefore)
                    << where << ": item " << item << "'s hint needs more stars than the "
                    << slotsBefore << " slots before it give";
            }
        }
        ++slotsBefore;
    }
    EXPECT_GT(placed, 0) << "no campaign level places a collection item";
}

// A player can find the whole collection (and earn the achievements that count it): each of the
// nine items lies on a level that a slot of the campaign plays.
TEST(CampaignCollection, EveryItemLiesOnALevelOfTheCampaign)
{
    std::set<int> placed;
    for (const auto& [slot, level] : demoData::CampaignSlots())
        for (const auto& [section, keys] : demoData::Sections(demoData::MapFile(level)))
            if (Value(keys, "type") == "collection_item")
                placed.insert(std::atoi(Value(keys, "item").c_str()));
    for (int item = 0; item < kProfileCollectionItems; ++item)
        EXPECT_TRUE(placed.count(item))
            << "collection item " << item << " (" << Value(demoData::Translations(),
                                                           "#COLLECTION_" + std::to_string(item))
            << ") lies on no level of a campaign slot";
}

} // namespace campaignCollection

} // namespace
