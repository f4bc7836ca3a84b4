// The flying-message rules: which text an event shows over the map.
#include "game/model/modelRules.h"

#include "engine/base/gFixedString.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"

#include <cstring>
#include "game/map/cObject.h"
#include "game/rules/cEvent.h"
#include "game/rules/cResources.h"

namespace {

// Decides which flying message an event shows and builds its text. modelFlyingMessageFor takes the
// first table row whose event type and test both fit, so rows for particular objects must stand
// before the general row of the same event. What it fills in matches the arguments of
// modelFlyingMessageText, which turns an amount into "+N" with an icon name and otherwise looks
// the key up in the translation file.
constexpr const char* kFlyingTextFile = "data/translation.ini";

// How a row tests the event.
enum class FlyingTest {
    Always,
    Names, // the type id or the sub-type id names one of the names
    Param0Zero,
    KindAndAmount, // a kind other than 4 and an amount above 0
};

// One row: events, test, the names a Names row takes (each "type:" or "sub:"), the text key (null:
// no message) and whether the event's kind and amount go with it.
struct sFlyingRule {
    // A row for one event leaves the second place at 0.
    int events[2];
    FlyingTest test;
    // Unused places are null and are skipped by the test.
    const char* names[8];
    const char* textKey;
    bool withResource;
};

// clang-format off
const sFlyingRule kFlyingRules[] = {
    {{27}, FlyingTest::Names,
     {"type:totem", "sub:barrikada1", "sub:barrikada2", "sub:barrikada3", "sub:barrikada4"},
     "#FLYING_MESSAGE_TOTEM_DESTROYED", false},
    {{27}, FlyingTest::Names,
     {"sub:evilstone", "sub:stoneL", "sub:stoneXL", "sub:stoneXXL", "type:fireforwell",
      "sub:fallingstalactite"},
     "#FLYING_MESSAGE_TOTEM_REMOVED", false},
    {{27}, FlyingTest::Names,
     {"sub:dryTree", "sub:mermanunderwater", "sub:lazywork", "sub:boar", "sub:redhood13",
      "sub:redhood16", "sub:dragon23"},
     nullptr, false},
    {{27}, FlyingTest::Always, {}, "#FLYING_MESSAGE_OBJECT_REPAIRED", false},
    {{30}, FlyingTest::Param0Zero, {}, "#FLYING_MESSAGE_OBJECT_UPGRADED", false},
    {{31}, FlyingTest::Param0Zero, {}, "#FLYING_MESSAGE_OBJECT_BUILD", false},
    {{42}, FlyingTest::Always, {}, "#FLYING_MESSAGE_PLUS", true},
    {{65, 110}, FlyingTest::KindAndAmount, {}, "#FLYING_MESSAGE_PLUS", true},
    {{136}, FlyingTest::Always, {}, "#FLYING_MESSAGE_KEY_FOUND", true},
    {{137}, FlyingTest::Always, {}, "#FLYING_MESSAGE_CAVE_EMPTY", true},
    {{251}, FlyingTest::Always, {}, "#FLYING_MESSAGE_COLLECT_ITEM", false},
};
// clang-format on

bool flyingNameMatches(const char* entry, const Game::cEvent& event)
{
    // An entry that does not start with "type:" is taken as "sub:" and loses its first four
    // characters, so the prefix must not be left out.
    const bool byType = strncmp(entry, "type:", 5) == 0;
    const char* name = entry + (byType ? 5 : 4);
    return (byType ? event.typeId : event.subTypeId) == Map::mapNameId(name);
}

bool flyingRuleMatches(const sFlyingRule& rule, const Game::cEvent& event)
{
    switch (rule.test) {
    case FlyingTest::Always:
        return true;
    case FlyingTest::Param0Zero:
        return event.param0 == 0;
    case FlyingTest::KindAndAmount:
        return event.resourceKind != ResourceKind::None && event.amount > 0;
    case FlyingTest::Names:
        for (const char* name : rule.names)
            if (name && flyingNameMatches(name, event))
                return true;
        return false;
    }
    return false;
}

} // namespace

bool modelFlyingMessageFor(const Game::cEvent& event, sModelFlyingMessage* out)
{
    // Event 27 with the sub-type "boar" fails the first two rows and fits the third. That row has
    // no key, so the search ends with no message and the general "repaired" row is not reached.
    for (const sFlyingRule& rule : kFlyingRules) {
        if (rule.events[0] != event.type && rule.events[1] != event.type)
            continue;
        if (!flyingRuleMatches(rule, event))
            continue;
        if (!rule.textKey)
            return false;
        // A null out just asks whether there is a message.
        if (out) {
            out->textKey = rule.textKey;
            out->point = gPoint{event.x, event.y};
            // Without the resource the amount is 0, which makes modelFlyingMessageText use the
            // key.
            out->kind = rule.withResource ? event.resourceKind : ResourceKind::None;
            out->amount = rule.withResource ? event.amount : 0;
        }
        return true;
    }
    return false;
}

// The text and the icon name lie in static buffers that the next call overwrites, so use or copy
// them before calling again.
const char16_t* modelFlyingMessageText(const char* textKey, int kind, int32_t amount,
                                       const char** icon)
{
    static gFixedWString<128> text;
    static char iconName[64];
    text.Clear();
    if (icon)
        *icon = nullptr;
    // An amount wins over the key: 25 gives "+25" and the resource's name with "_Flying" as the
    // icon. Event 42 has no amount test, so with amount 0 it shows its key's text.
    if (amount != 0) {
        text.Append(u"+");
        text.AppendInt(amount);
        strPrintf(iconName, sizeof(iconName), "%s_Flying", gameResourceName(kind));
        if (icon)
            *icon = iconName;
        return text.c_str();
    }
    // A null or empty key gives an empty text.
    if (textKey && textKey[0])
        text.Append(iniGetGlobalWideString(kFlyingTextFile, textKey));
    return text.c_str();
}
