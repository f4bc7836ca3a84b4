// The collection item: found once per game mode.
#include "game/objects/bonuses/cCollectionItem.h"

#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "engine/config/iniApi.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"

namespace Map {

namespace {

// Places a collection item on the level and lets a click collect it. OnLevelLoaded asks the
// profile whether the item was already found and takes it away if so; OnClick marks it there,
// posts the event and removes the object. Both check the index here before handing it to the
// profile.
bool collectionItemValid(int32_t item)
{
    return item >= 0 && item < kCollectionItems;
}

} // namespace

cCollectionItem::cCollectionItem()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cCollectionItem::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    // A missing key gives 0, which is a valid item, so it is not logged.
    item = iniGetInt(file, section, "item", 0);
    return true;
}

void cCollectionItem::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    if (!collectionItemValid(item)) {
        dbgLogPrintf(0, "[CollectionItem] %s: item %d is not one of 0..%d", name.c_str(), item,
                     kCollectionItems - 1);
        return;
    }
    if (cProfile::Instance()->HasCollectionItem(item) &&
        !gameDebugSwitch(DebugSwitch::Game_Collection))
        Remove();
}

bool cCollectionItem::OnClick(bool)
{
    if (collectionItemValid(item))
        cProfile::Instance()->MarkCollectionItem(item);
    if (gEventRegistry) {
        const cCollectionItem& found = *this;
        gamePostEvent(GameEvent::CollectionItemFound, [&](Game::cEvent& e) {
            e.nameId = found.nameId;
            e.typeId = found.typeId;
            e.subTypeId = found.subTypeId;
            e.x = static_cast<int32_t>(found.x);
            e.y = static_cast<int32_t>(found.y);
            e.param0 = found.item;
        });
        PlaySound("ItemCollected");
    }
    // Must come after the event, which reads its x and y from this object.
    SetPosition(gPointF{0.0f, 0.0f});
    SetFlag(OBJECT_REMOVED, true);
    return false;
}

} // namespace Map
