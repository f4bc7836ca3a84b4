// The debug switches and their keys.
#include "core/util/debugSwitches.h"

#include "engine/config/iniApi.h"

namespace {

// Reads one 16-bit value per debug switch from an INI file in a single pass and answers later
// queries by index from memory. The enum, this key table and the value array share one order, so
// entry i of each belongs to the same switch. A new switch needs its enum entry and its key at the
// same position: a key forgotten here still compiles, but shifts the later ones and leaves a null
// pointer at the end.
constexpr const char* kDebugSwitchNames[DebugSwitch::Count] = {
    "Game_No_Binary_Load",
    "Game_Visible_Playback",
    "Game_Map_Test_Path_Find",
    "Game_Dump_Memory_Statistics",
    "Game_Hide_Interface",
    "Game_Dump_Map_Statistics",
    "Game_Map_Show_Object_Bound",
    "Game_Map_Ignore_Path_Find",
    "Game_Map_Menu",
    "Game_Map_Show_Bonus_Place",
    "Game_No_Time",
    "Game_No_Sound",
    "Game_Dump_Animations",
    "Game_Playback_Time",
    "Game_Map_Show_Path",
    "Game_Map_Show_Object_Id",
    "Game_Playback",
    "Game_Test_Level",
    "Game_Write_Statistics",
    "Game_Map_Show_Object_Fog_Area",
    "Game_Map_Object_Id",
    "Game_Map_Show_Path_Find_Grid",
    "Game_Edit_Wnd",
    "Game_Profile",
    "Game_Many_Resources",
    "Game_Save",
    "Game_Log_On_Playback",
    "Game_Chit",
    "Game_Delay_Load_Animations",
    "Came_Map_Ignore_Path_Obstacles",
    "Game_No_Save",
    "Game_Rain",
    "Game_Open_All_Levels",
    "Game_No_Menu",
    "Game_Map_Show_Path_Cache",
    "Game_Map_Show_Object_Support_Point",
    "Game_Show_Fps",
    "Game_Tips_Always",
    "Game_Show_Menu_Bounds",
    "Game_Map_Show_Path_Find_Grid_Colored",
    "Show_Bonus_Level_Open",
    "Game_3Speed",
    "Game_Collection",
};

int16_t g_debugSwitchValues[DebugSwitch::Count] = {};

} // namespace

// Each call overwrites the whole array, so switches set by an earlier file do not carry over into
// the next.
void gameReadDebugSwitches(const char* file)
{
    const char* source = file ? file : "data/test.ini";
    for (int i = 0; i < DebugSwitch::Count; ++i)
        g_debugSwitchValues[i] =
            static_cast<int16_t>(iniGetInt(source, "main", kDebugSwitchNames[i], 0));
}

// Count itself is outside the range too, so it gives 0 instead of reading past the array.
int16_t gameDebugSwitch(int index)
{
    return (index >= 0 && index < DebugSwitch::Count) ? g_debugSwitchValues[index] : 0;
}

const char* gameDebugSwitchName(int index)
{
    return (index >= 0 && index < DebugSwitch::Count) ? kDebugSwitchNames[index] : nullptr;
}
