// The map object's level keys and animation keys, its bound box, and its support points.
#include "mapTestKit.h"

#include "core/util/strHash.h"

namespace {

using Map::cObject;

// Tests that check ini keys go through Load, so the real reader and its correction rules run.
// Tests of plain geometry or setters fill the fields of a cObject directly and need no file.
class ObjectKeys : public MapTest {
protected:
    // Writes "level.ini" with [Obj] holding lines, loads a fresh object from it.
    bool Load(cObject& object, const std::string& lines)
    {
        // The section header is added here, so a case lists its keys alone. An empty string gives
        // a section with no keys, which is how the defaults are tested.
        work.Write("level.ini", "[Obj]\n" + lines);
        // The same file name is rewritten for each case, so whatever the ini reader holds from the
        // case before is dropped first. Without this a case could be checked against older text.
        iniFreeAll();
        return object.LoadFromIni("level.ini", "Obj");
    }
};

// Each row gives the key lines and a check on the loaded object. Several rows come in pairs, a
// zero or missing value that is replaced and a real value that must survive, so that a rule cannot
// pass by always substituting.
TEST_F(ObjectKeys, DefaultsAndRules)
{
    struct Case {
        std::string lines;
        std::function<void(const cObject&)> check;
    };
    const Case cases[] = {
        {"objectScale=0\n", [](const cObject& o) { EXPECT_EQ(o.objectScale, 1.0f); }},
        {"", [](const cObject& o) { EXPECT_EQ(o.objectScale, 1.0f); }},
        {"objectScale=2.5\n", [](const cObject& o) { EXPECT_EQ(o.objectScale, 2.5f); }},
        {"supportsAmount=0\n", [](const cObject& o) { EXPECT_EQ(o.supportsAmount, 1); }},
        {"supportsAmount=3\n", [](const cObject& o) { EXPECT_EQ(o.supportsAmount, 3); }},
        {"fogAreaRadius=120\nfogAreaRadius2=0\n",
         [](const cObject& o) {
             // A second radius of 0 takes the value of the first, so 120 and 0 load as 120 and
             // 120. The next case shows that a nonzero 40 is kept.
             EXPECT_EQ(o.fogAreaRadius, 120);
             EXPECT_EQ(o.fogAreaRadius2, 120);
         }},
        {"fogAreaRadius=120\nfogAreaRadius2=40\n",
         [](const cObject& o) { EXPECT_EQ(o.fogAreaRadius2, 40); }},
        {"isObstacle=3\nisFogArea=2\n",
         [](const cObject& o) {
             // 3 is binary 11, so bit 0 is set and the flag goes on. Together with the 2 below it
             // shows that the lowest bit decides, not whether the value is nonzero.
             EXPECT_TRUE(o.HasFlag(Map::OBJECT_OBSTACLE));
             EXPECT_FALSE(o.HasFlag(Map::OBJECT_FOG_AREA)); // bit 0 of 2 is clear
         }},
        {"parentTag=0\nparentTagStr=Barn1\n",
         [](const cObject& o) { EXPECT_EQ(o.parentTag, static_cast<int32_t>(strHashSafe("Barn1"))); }},
        {"parentTag=77\nparentTagStr=Barn1\n", [](const cObject& o) { EXPECT_EQ(o.parentTag, 77); }},
        {"isFlipX=5\nx=-12\ny=30\nlayer=4\n",
         [](const cObject& o) {
             // 5 is neither 0 nor 1, so a loader comparing the key with 1 would fail here.
             EXPECT_TRUE(o.isFlipX);
             EXPECT_EQ(o.x, -12.0f);
             EXPECT_EQ(o.y, 30.0f);
             EXPECT_EQ(o.layer, 4);
         }},
        {"supportX=1\nsupportY=2\nsupport1X=3\nsupport1Y=4\nsupport2X=5\nsupport2Y=6\n",
         [](const cObject& o) {
             // The first support point has no digit in its keys. After that the digit in the key
             // is the array index, so support2X goes to supports[2], not supports[1].
             EXPECT_EQ(o.supports[0].x, 1);
             EXPECT_EQ(o.supports[1].y, 4);
             EXPECT_EQ(o.supports[2].x, 5);
             EXPECT_EQ(o.supports[2].y, 6);
         }},
        {"removeBlockName=" + std::string(40, 'r') + "\nchildsKey=" + std::string(120, 'c') + "\n",
         [](const cObject& o) {
             // Text that is too long is cut, not refused: 40 characters become 31 and 120 become
             // 99, and the load still returns true.
             EXPECT_EQ(o.removeBlockName.Length(), 31);
             EXPECT_EQ(o.childsKey.Length(), 99);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A fresh object for each case, so a default seen in the check cannot be a value left by
        // an earlier row.
        cObject object;
        ASSERT_TRUE(Load(object, c.lines));
        // No case sets a name key, so both the name and its hash must have come from the section
        // name.
        EXPECT_STREQ(object.name.c_str(), "Obj");
        EXPECT_EQ(object.nameId, static_cast<int32_t>(strHashSafe("Obj")));
        c.check(object);
    }
}

// Positions, offsets and sizes are held in the window range where they are read, keeping what
// valid files give: the sums the hit test, the obstacle marks and the drawing make of them stay
// inside the integer.
TEST_F(ObjectKeys, PositionsAndSizesAtTheIntegerLimitsAreHeldInTheWindowRange)
{
    // Every key gets the same value in a round, so one expected number serves for all fields. A
    // key added here also needs its field in the list below, or its clamping goes unchecked.
    const char* const keys[] = {"x",          "y",          "boundX",        "boundY",
                                "boundXS",    "boundYS",    "supportX",      "supportY",
                                "support1X",  "support1Y",  "support2X",     "support2Y",
                                "obstacleX",  "obstacleY",  "obstacleXS",    "obstacleYS",
                                "animDelta0x", "animDelta0y", "fogAreaDeltaX", "fogAreaDeltaY"};
    // The rows step over both ends of the range: -32769 is pulled back to -32768 and 32768 to
    // 32767, while the limits themselves and the small values pass unchanged.
    const struct {
        const char* value;
        int read;
    } rows[] = {{"-2147483648", -32768}, {"-32769", -32768}, {"-32768", -32768}, {"-7", -7},
                {"0", 0},                {"32767", 32767},   {"32768", 32767},   {"2147483647", 32767}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // The obstacle flag is set so that the marking calls at the end of the round work on an
        // object that is an obstacle.
        std::string lines = "isObstacle=1\n";
        for (const char* key : keys)
            lines += std::string(key) + "=" + row.value + "\n";
        // Made with new because AddObject below hands it to the map. Nothing here deletes it
        // afterwards.
        auto* object = new cObject();
        ASSERT_TRUE(Load(*object, lines));
        // The position is held as float while the other fields are integers, so it is compared
        // apart from them. A float holds every value of this range exactly.
        const float read = static_cast<float>(row.read);
        EXPECT_EQ(object->x, read);
        EXPECT_EQ(object->y, read);
        for (const int field :
             {object->boundX, object->boundY, object->boundXS, object->boundYS,
              object->supports[0].x, object->supports[0].y, object->supports[1].x,
              object->supports[1].y, object->supports[2].x, object->supports[2].y,
              object->obstacleX, object->obstacleY, object->obstacleXS, object->obstacleYS,
              object->animDeltas[0].x, object->animDeltas[0].y, object->fogAreaDeltaX,
              object->fogAreaDeltaY})
            EXPECT_EQ(field, row.read);
        // The sums made of them, under the sanitizer build: nothing undefined.
        object->HitTest(gPoint{0, 0});
        object->GetSupportPoint(2);
        gMap->AddObject(object);
        // Marked and then unmarked, so the obstacle box is computed at the limits for both
        // directions.
        gMap->MarkObstacle(object->id, true);
        gMap->MarkObstacle(object->id, false);
    }
}

// A null or empty file name and a null or empty section are refused with false. A well-formed name
// of a file that is not there is a different matter: it loads, with defaults.
TEST_F(ObjectKeys, MissingFileOrSectionNamesAreRefused)
{
    cObject object;
    EXPECT_FALSE(object.LoadFromIni(nullptr, "Obj"));
    EXPECT_FALSE(object.LoadFromIni("", "Obj"));
    EXPECT_FALSE(object.LoadFromIni("level.ini", ""));
    EXPECT_FALSE(object.LoadAnimationsFromIni("level.ini", nullptr));
    // A file that does not exist reads as every key missing.
    EXPECT_TRUE(object.LoadFromIni("nowhere.ini", "Obj"));
    // The correction rules still run when nothing could be read, so the scale ends at 1 and not at
    // 0.
    EXPECT_EQ(object.objectScale, 1.0f);
}

// A slot key names an animation, which is looked up in the registry. The slot then carries the
// hash of the name as its id and the record's duration as its timer period.
TEST_F(ObjectKeys, AnimationSlotsTakeRegistryRecordsAndSkipNullAndUnknownNames)
{
    AddAnimations({{"Idle", 400}, {"Walk", 800}, {"Work", 1200}});
    const uint32_t idle = strHashSafe("Idle");
    const uint32_t walk = strHashSafe("Walk");
    cObject object;
    // Slot 5 is filled before the load. Only then can the check tell an unknown name that leaves
    // the slot alone from one that clears it.
    object.SetAnimationSlot(5, Core::gAnimationManager.Get("Work"));
    ASSERT_TRUE(Load(object, "anim0=Idle\nanim2=Walk\nanim3=NULL\nanim5=NoSuchAnimation\n"
                             "animDelta2x=7\nanimDelta2y=-3\ncurrentAnimation=2\n"));
    EXPECT_EQ(object.anims[0].id, idle);
    EXPECT_EQ(object.anims[2].id, walk);
    EXPECT_EQ(object.anims[3].id, 0u);                          // "NULL": left empty
    EXPECT_EQ(object.anims[5].id, strHashSafe("Work"));         // unknown name: unchanged
    EXPECT_EQ(object.animDeltas[2].x, 7);
    EXPECT_EQ(object.animDeltas[2].y, -3);
    EXPECT_EQ(object.currentAnim, 2);
    EXPECT_FALSE(object.anims[2].timer.IsStopped()); // the current slot plays
    // The 800 is the duration registered for Walk above, as the ini gives no time.
    EXPECT_EQ(object.anims[2].timer.period, 800);
    // Slot 0 is not the current one, yet it holds its reference too.
    EXPECT_TRUE(object.anims[0].HoldsReference());
}

// The sizes count from the centre to each side, not across the box. With centre 110 and boundXS 20
// the hits run from 91 to 129, and 90 and 130, exactly 20 away, miss.
TEST_F(ObjectKeys, HitTestIsStrictlyInsideTheRoundedBound)
{
    cObject object;
    object.x = 99.6f; // the bound centre rounds to (100 + 10, 50 - 4) = (110, 46)
    object.y = 50.4f;
    object.boundX = 10;
    object.boundY = -4;
    object.boundXS = 20;
    object.boundYS = 8;
    struct Case {
        int px, py;
        bool hit;
    };
    // One point just inside and one exactly on each edge. Rounding matters here: if 99.6 were
    // truncated to 99 the centre would be 109, so 129 would miss and 90 would hit.
    const Case cases[] = {
        {110, 46, true}, {91, 46, true},  {129, 46, true}, {110, 39, true}, {110, 53, true},
        {90, 46, false}, {130, 46, false}, {110, 38, false}, {110, 54, false}, {90, 38, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        EXPECT_EQ(object.HitTest(gPoint{c.px, c.py}), c.hit);
    }
    // The centre was a hit a moment ago, so the miss below can come from the hidden state alone.
    object.SetHidden(true);
    EXPECT_FALSE(object.HitTest(gPoint{110, 46}));
}

// The position is truncated toward zero before the offset is added: 10.9 + 5 gives 10 + 5 = 15,
// and -3.5 + 6 gives -3 + 6 = 3. Rounding down would give 2 for the second.
TEST_F(ObjectKeys, SupportPointsTruncateThePositionAndIgnoreBadIndexes)
{
    cObject object;
    object.x = 10.9f;
    object.y = -3.5f;
    object.SetSupportOffset(1, gPoint{5, 6});
    // Both bad indexes get a large offset, so a write that slipped into a neighbouring slot would
    // show up in the points read below.
    object.SetSupportOffset(3, gPoint{100, 100});
    object.SetSupportOffset(-1, gPoint{100, 100});
    EXPECT_EQ(object.GetSupportPoint(1).x, 15);
    EXPECT_EQ(object.GetSupportPoint(1).y, 3);
    EXPECT_EQ(object.GetSupportPoint(0).x, 10);
    EXPECT_EQ(object.GetSupportPoint(7).x, 10); // a zero offset
    EXPECT_EQ(object.GetSupportOffset(3).x, 0);
}

// The two setters treat an empty string differently: SetSubType ignores it and keeps the earlier
// value, while SetName accepts it and drops the id to 0.
TEST_F(ObjectKeys, NamesAndSubTypes)
{
    cObject object;
    object.SetSubType("barn");
    object.SetSubType("");
    EXPECT_STREQ(object.subType.c_str(), "barn");
    EXPECT_EQ(object.subTypeId, static_cast<int32_t>(strHashSafe("barn")));
    object.SetName("Barn1");
    EXPECT_EQ(object.nameId, static_cast<int32_t>(strHashSafe("Barn1")));
    object.SetName("");
    EXPECT_EQ(object.nameId, 0);
}

} // namespace
