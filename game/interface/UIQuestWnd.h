// Interface::UIQuestWnd: the quest dialog window of a level, created by the game view, which
// shows it on event 20 and gives it input, update and drawing while it is shown.
//
// Stand-in of the quest dialog: laid out from its file and section, named "QuestWnd" and moved
// right by the side offset; ShowDialog only logs the dialog number and the window stays hidden,
// so no quest pauses a level yet. The dialog animations, the input lock and the prompt are not
// here.
#pragma once

#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Interface {

class UIQuestWnd : public UIWnd {
public:
    // The window keys of the section; the name "QuestWnd"; moved right by the side offset.
    void Load(const char* file, const char* section) override;
    // Logs the dialog's number; the window stays as it is.
    void ShowDialog(int number);

    int32_t lastDialog = 0; // the number of the last ShowDialog, 0 before any
};

} // namespace Interface
