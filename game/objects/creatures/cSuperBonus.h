// Map::cSuperBonus (type superbonus): a creature that only a worker of its kind who has drunk
// at the level's tavern can clear. Stand-in: the creature asks the tavern and records the
// worker the tavern hands over; its bonus side, its own operation and its subclasses come with
// the creatures' issue.
#pragma once

#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cTavern;

class cSuperBonus : public cSubjectObject {
public:
    // ---- Virtual operations added, in order ---------------------------------------------------
    // The tavern's hand-over: the person that drank; recorded. True.
    virtual bool QueueWarriorOperation(int32_t personId);
    // The first map object of type "building" and sub-type "tavern", or null.
    virtual cTavern* FindTavern();

    // When the tavern stands built, the creature asks it for a worker of its kind. Whether it
    // asked.
    bool AskTavern();

    int32_t warriorId = -1; // the person handed over
};

} // namespace Map
