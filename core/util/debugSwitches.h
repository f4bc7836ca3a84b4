// Debug switches: 43 signed 16-bit flags read from section "main" of "data/test.ini" (or a
// level's test file), each key named as below; all 0 at start and when absent.
#pragma once

#include <cstdint>

namespace DebugSwitch {
enum : int {
    Game_No_Binary_Load,
    Game_Visible_Playback,
    Game_Map_Test_Path_Find,
    Game_Dump_Memory_Statistics,
    Game_Hide_Interface,
    Game_Dump_Map_Statistics,
    Game_Map_Show_Object_Bound,
    Game_Map_Ignore_Path_Find,
    Game_Map_Menu,
    Game_Map_Show_Bonus_Place,
    Game_No_Time,
    Game_No_Sound,
    Game_Dump_Animations,
    Game_Playback_Time,
    Game_Map_Show_Path,
    Game_Map_Show_Object_Id,
    Game_Playback,
    Game_Test_Level,
    Game_Write_Statistics,
    Game_Map_Show_Object_Fog_Area,
    Game_Map_Object_Id,
    Game_Map_Show_Path_Find_Grid,
    Game_Edit_Wnd,
    Game_Profile,
    Game_Many_Resources,
    Game_Save,
    Game_Log_On_Playback,
    Game_Chit,
    Game_Delay_Load_Animations,
    Came_Map_Ignore_Path_Obstacles,
    Game_No_Save,
    Game_Rain,
    Game_Open_All_Levels,
    Game_No_Menu,
    Game_Map_Show_Path_Cache,
    Game_Map_Show_Object_Support_Point,
    Game_Show_Fps,
    Game_Tips_Always,
    Game_Show_Menu_Bounds,
    Game_Map_Show_Path_Find_Grid_Colored,
    Show_Bonus_Level_Open,
    Game_3Speed,
    Game_Collection,
    Count
};
}

// Reads every switch from [main] of file ("data/test.ini" for null) with default 0, so a
// switch absent from the file becomes 0.
void gameReadDebugSwitches(const char* file);
int16_t gameDebugSwitch(int index);         // 0 for an index outside 0..42
const char* gameDebugSwitchName(int index); // the key; null outside 0..42
