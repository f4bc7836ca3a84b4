// Every person the workers controller makes (a section of data/person/persons.ini) is seen in
// every action a person takes and every direction: made by the object factory from its section
// on demo level 1, set to the action and direction, drawn alone, and what a person sees of it
// looked for (the press-only player's alpha, personPress.h); the actions and directions that play
// one record are drawn once. A section whose kind is seen only by
// its effect is named in kSeenByItsEffect. Action None draws nothing by design.
#include "factoryTestKit.h"

#include "campaignDataKit.h"
#include "e2e/campaign/personPress.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPerson.h"
#include "game/map/objectDrawAlone.h"
#include "game/map/personTables.h"

#include <map>
#include <set>
#include <utility>
#include <string>

namespace {

constexpr const char* kPersonsFile = "data/person/persons.ini";

// Sections of persons drawn by nothing but their effect.
const std::map<std::string, std::string> kSeenByItsEffect = {
    {"DaughtersSpell1", "the daughters' spell: its sparkle flies to the deer"},
};

class PersonPictures : public WideCaptureTest {
protected:
    void SetUp() override
    {
        WideCaptureTest::SetUp();
        LoadDemoLevelOne();
    }
};

// Whether a person sees any pixel of the drawing.
bool seen(const std::vector<sCapturedDraw>& drawn)
{
    for (const sCapturedDraw& draw : drawn)
        if (!e2eForEachSeenPixel(draw, [](int, int) { return false; }))
            return true;
    return false;
}

TEST_F(PersonPictures, EveryPersonIsSeenInEveryActionAndDirection)
{
    const campaignData::tIni persons =
        campaignData::readIni(campaignData::kData + "/person/persons.ini");
    ASSERT_NE(campaignData::findSection(persons, "Worker1"), nullptr);
    for (const auto& [section, why] : kSeenByItsEffect)
        EXPECT_NE(campaignData::findSection(persons, section), nullptr) << section << " is gone";
    for (const auto& [section, keys] : persons) {
        if (kSeenByItsEffect.count(section))
            continue;
        SCOPED_TRACE(section);
        gArray<Map::cObject*> made;
        gObjectFactory->CreateFromSection(kPersonsFile, section.c_str(), &made, gPoint{500, 400});
        for (int i = 0; i < made.Count(); ++i)
            gMap->AddObject(made[i]);
        auto* person = made.Count() > 0 ? dynamic_cast<Map::cPerson*>(made[0]) : nullptr;
        ASSERT_NE(person, nullptr) << section << " makes no person";
        person->SetPositionInt(gPoint{500, 400});
        std::string unseen;
        std::map<std::pair<uint32_t, const void*>, bool> seenByRecord; // one drawing a record
        for (int action = 1; action < PersonAction::Count; ++action) {
            std::set<int> directions;
            for (int direction = 0; direction < 8; ++direction) {
                person->action = action;
                person->direction = direction;
                person->idleVariation = false;
                person->SetActionAnimation(action, direction, 0);
                const Core::cAnimationPlayer& player = person->Player(action, direction);
                const std::pair<uint32_t, const void*> record{player.id, player.sprite};
                if (!seenByRecord.count(record))
                    seenByRecord[record] = seen(objectDrawAlone(person));
                if (!seenByRecord.at(record))
                    directions.insert(direction);
            }
            if (directions.empty())
                continue;
            unseen += std::string(unseen.empty() ? "" : ", ") + mapPersonActionName(action);
            if (directions.size() < 8) {
                std::string list;
                for (int d : directions)
                    list += (list.empty() ? "" : " ") + std::to_string(d);
                unseen += " (directions " + list + ")";
            }
        }
        EXPECT_TRUE(unseen.empty()) << section << " draws nothing in the actions: " << unseen;
    }
}

} // namespace
