// The demo's pick-ups read as what they give: each kind of the bonus table (the bonuses that
// places and sea bonuses make) has a name and a picture of its own, and its name names the
// resource it gives; on the campaign's maps a thing drawn with a kind's picture gives that kind's
// resource, and a bag shows the picture of the resource it holds.
#include "game/demoDataTables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace bonusKinds {

using demoData::Keys;
using demoData::Value;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text holds the word, in any case, not as part of a longer word.
bool NamesWord(const std::string& text, const std::string& word)
{
    const std::string t = Lower(text), w = Lower(word);
    if (w.empty())
        return false;
    for (size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
        const size_t end = at + w.size();
        const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(t[at - 1]));
        const bool endsWord = end == t.size() || !std::isalpha(static_cast<unsigned char>(t[end]));
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The word a thing giving the resource is named after: the resource's own name ("Food"), or the
// kind's for a kind that gives none.
std::string GivenWord(const Keys& texts, const std::string& resource, const std::string& kind)
{
    return resource.empty() ? kind : Value(texts, "#BONUS_NAME_" + resource);
}

// Every picture a section draws with (anim0, anim1, ...), as image paths.
std::set<std::string> PicturesOf(const Keys& keys, const Keys& pictures)
{
    std::set<std::string> paths;
    for (const auto& [key, value] : keys)
        if (key.rfind("anim", 0) == 0 && key.size() > 4 &&
            std::isdigit(static_cast<unsigned char>(key[4])) && pictures.count(value))
            paths.insert(pictures.at(value));
    return paths;
}

struct sKind {
    std::string section, resource, picture;
};

// The bonus table's kinds, each checked for its name and picture on the way.
std::vector<sKind> TableKinds(const Keys& texts, const Keys& pictures)
{
    std::vector<sKind> kinds;
    std::map<std::string, std::string> nameOwner, pictureOwner;
    for (const auto& [section, keys] :
         demoData::Sections(demoData::Repository() / "data/bonus/bonuses.ini")) {
        if (Value(keys, "type") != "bonus")
            continue;
        SCOPED_TRACE("bonuses.ini [" + section + "]");
        const std::string name = Value(texts, Value(keys, "name"));
        const std::string anim = Value(keys, "anim0");
        EXPECT_FALSE(name.empty()) << "no name text for " << Value(keys, "name");
        EXPECT_TRUE(pictures.count(anim)) << "no picture for " << anim;
        const sKind kind{section, Value(keys, "resource"), Value(pictures, anim)};
        const std::string word = GivenWord(texts, kind.resource, section);
        EXPECT_TRUE(NamesWord(name, word))
            << "\"" << name << "\" does not say it gives " << word;
        const auto [named, newName] = nameOwner.emplace(name, section);
        EXPECT_TRUE(newName) << "named \"" << name << "\" as [" << named->second << "] is";
        const auto [drawn, newPicture] = pictureOwner.emplace(kind.picture, section);
        EXPECT_TRUE(newPicture) << "drawn with " << kind.picture << " as [" << drawn->second
                                << "] is";
        kinds.push_back(kind);
    }
    return kinds;
}

TEST(BonusKinds, EachKindHasItsOwnNameAndPictureAndIsNamedForWhatItGives)
{
    const auto kinds = TableKinds(demoData::Translations(), demoData::AnimationPictures());
    std::set<std::string> resources;
    for (const sKind& kind : kinds)
        resources.insert(kind.resource);
    // Places and sea bonuses make the four resources' kinds by their resource names.
    for (const char* resource : {"Worker", "Food", "Ore", "Gold"})
        EXPECT_TRUE(resources.count(resource)) << "no kind gives " << resource;
}

TEST(BonusKinds, CampaignThingsDrawnAsAKindGiveItAndBagsShowWhatTheyHold)
{
    const Keys texts = demoData::Translations();
    const Keys pictures = demoData::AnimationPictures();
    std::map<std::string, sKind> kindOfPicture, kindOfResource;
    for (const sKind& kind : TableKinds(texts, pictures)) {
        kindOfPicture.emplace(kind.picture, kind);
        kindOfResource.emplace(kind.resource, kind);
    }
    const auto slots = demoData::CampaignSlots();
    ASSERT_FALSE(slots.empty());
    std::set<int> seen;
    for (const auto& [slot, level] : slots) {
        if (!seen.insert(level).second)
            continue;
        for (const auto& [section, keys] : demoData::Sections(demoData::MapFile(level))) {
            const std::string where = "level " + std::to_string(level) + " [" + section + "]";
            const std::string resource = Value(keys, "resource");
            const std::string name = Value(texts, Value(keys, "name"));
            for (const std::string& picture : PicturesOf(keys, pictures)) {
                const auto kind = kindOfPicture.find(picture);
                if (kind == kindOfPicture.end())
                    continue;
                EXPECT_EQ(resource, kind->second.resource)
                    << where << " is drawn as [" << kind->second.section << "] (" << picture
                    << ") but gives " << (resource.empty() ? "nothing" : resource);
                if (!name.empty()) {
                    EXPECT_TRUE(NamesWord(name, GivenWord(texts, resource, kind->second.section)))
                        << where << ": \"" << name << "\" drawn as [" << kind->second.section
                        << "]";
                }
            }
            const std::string subType = Lower(Value(keys, "subType"));
            const bool bag = subType.size() >= 3 && subType.compare(subType.size() - 3, 3, "bag") == 0;
            if (!bag || resource.empty())
                continue;
            const auto own = kindOfResource.find(resource);
            ASSERT_NE(own, kindOfResource.end()) << where << ": no kind gives " << resource;
            for (const std::string& picture : PicturesOf(keys, pictures))
                EXPECT_EQ(picture, own->second.picture)
                    << where << " holds " << resource << " but shows " << picture;
            EXPECT_TRUE(NamesWord(name, GivenWord(texts, resource, own->second.section)))
                << where << ": \"" << name << "\" holds " << resource;
        }
    }
}

} // namespace bonusKinds

} // namespace
