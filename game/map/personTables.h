// The persons' kinds and actions: kind names and their name ids, action numbers and the action
// names that stem the animation keys of a person's section ("<name>_anim<direction>").
#pragma once

#include <cstdint>

namespace PersonKind {
enum : int { Worker, Warrior, Exorcist, Cracksman, Aquaman, Ragnar, Dragon, DaughtersSpell, Archer,
             Count };
}

namespace PersonAction {
enum : int {
    None,              // 0
    Stay,              // 1
    Move,              // 2
    MoveWithBag,       // 3
    Happy,             // 4
    Happy2,            // 5
    Repair,            // 6
    Build,             // 7
    Gather,            // 8
    Axe,               // 9
    Pick,              // 10
    Greetings,         // 11
    Chop,              // 12
    Stay2,             // 13
    Trade,             // 14
    GiveHeart,         // 15
    Trade2,            // 16
    Climb,             // 17
    ClimbWithBag,      // 18
    StartClimb,        // 19
    StartClimbWithBag, // 20
    RopeClimb,         // 21
    RopeClimbBag,      // 22
    RunBucket,         // 23
    GetBucket,         // 24
    TurnBucket,        // 25
    RunTorch,          // 26
    UseTorch,          // 27
    GatherUp,          // 28
    RagnarCall,        // 29
    RagnarRun,         // 30
    SuperDrink,        // 31
    SuperMove,         // 32
    SuperWork,         // 33
    SuperRevert,       // 34
    GoingSleep,        // 35
    Sleeping,          // 36
    Sleeping2,         // 37
    SuperRopeClimb,    // 38
    SuperClimb,        // 39
    SuperStartClimb,   // 40
    Count              // 41
};
}

// The kind's name ("Worker", "Warrior", ...); "" outside the kinds.
const char* mapPersonKindName(int kind);
// The name id of the kind's name (computed once); 0 outside the kinds.
int32_t mapPersonKindId(int kind);
// The action's key stem ("stay", "move", ...); "" for action 0 and outside 0..40.
const char* mapPersonActionName(int action);
