// Menu::UIScores: the high-score table, eight rows of a name and a total kept in the user's
// "scores.ini" (sections "Score0".."Score7": `name`, `value`). A stored table without any named
// row gives the defaults of "data/menu/default_scores.ini"; empty rows are empty slots.
// "ScoresOk" (Enter, Esc) goes on to the owner, which deletes the dialog.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/menu/UIDialog.h"

#include <cstdint>
#include <vector>

namespace Menu {

constexpr const char* kScoresFile = "data/menu/menu_scores.ini";
constexpr const char* kDefaultScoresFile = "data/menu/default_scores.ini";
constexpr int kScoreRows = 8;

struct sScoreRow {
    gFixedWString<10> name; // cut to 9 characters
    int32_t value = 0;
};

class UIScores : public UIDialog {
public:
    // The table loaded, the name entered with the score, the layout of
    // "data/menu/menu_scores.ini" [Main], the table saved. The caller owns the dialog.
    static UIScores* Create(const char16_t* playerName, int score);

    void LoadTable();    // the stored rows; the defaults when none of them has a name
    void LoadDefaults(); // the eight rows of "data/menu/default_scores.ini"
    // Nothing for an empty name or a score below 1; else the row goes above the first row not
    // greater than the score and the last row drops out (nothing when every row is greater).
    void Insert(const char16_t* playerName, int score);
    void SaveTable(); // every row into the scores file, written once

    // The dialog layout, a name ("PlayerScores") and a total ("PlayerStr") per row coming in at
    // 800 + 50 i ms, "Scores", "ScoresOk", "Frame"; named "MenuScores"; shifted to the screen.
    void Load(const char* file, const char* section) override;
    // Enter and Esc press "ScoresOk" when it shows. Pointer, commands ("ScoresOk" goes on to
    // the owner at once), update and drawing are the dialog's.
    int OnPress(int code, int point) override;

    std::vector<sScoreRow> rows;
    int32_t deltaY = 0;
    int32_t playerStrX = 0, playerStrY = 0;
    int32_t playerScoresX = 0, playerScoresY = 0;
};

} // namespace Menu
