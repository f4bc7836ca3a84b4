// The high-score table.
#include "game/menu/UIScores.h"

#include "core/ui/uiLoader.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "game/menu/menuNames.h"

#include <cstdio>

namespace {

// Keeps a fixed-length table of names and scores, enters a new result and shows the table as a
// dialog. Create sets the order: the stored rows are read, the new score is inserted, the labels
// are built from the rows, and the table is written back. The labels receive their text once, in
// Load, so a later change to the rows does not show by itself.
constexpr int kScoresKeyEnter = 13;
constexpr int kScoresKeyEscape = 27;
constexpr int kScoresFirstDelay = 800;
constexpr int kScoresRowDelay = 50;
constexpr uint32_t kScoresValueColor = 0xFF96FF96u; // (150, 255, 150), opaque

// Taking the array by reference keeps sizeof at the full 24 bytes; a plain pointer parameter would
// give the size of a pointer.
void scoresSection(char (&section)[24], int row)
{
    std::snprintf(section, sizeof(section), "Score%d", row);
}

Menu::sScoreRow scoresRow(const char16_t* name, int value)
{
    Menu::sScoreRow row;
    row.name.Append(name);
    row.value = value;
    return row;
}

} // namespace

namespace Menu {

// The table must be complete before Load, which copies the rows into labels.
UIScores* UIScores::Create(const char16_t* playerName, int score)
{
    auto* scores = new UIScores();
    scores->LoadTable();
    scores->Insert(playerName, score);
    scores->Load(kScoresFile, "Main");
    scores->SaveTable();
    return scores;
}

void UIScores::LoadTable()
{
    rows.clear();
    bool named = false;
    for (int i = 0; i < kScoreRows; ++i) {
        char section[24];
        scoresSection(section, i);
        // Nine characters and the terminator, the same limit as the row's name.
        char16_t name[10] = {};
        scoresGetText(section, "name", name, 10, u"");
        int value = 0;
        scoresGetInt(section, "value", &value, 0);
        // Only names count: a stored table with values but no name at all is replaced by the
        // defaults.
        named = named || name[0] != 0;
        rows.push_back(scoresRow(name, value));
    }
    if (!named)
        LoadDefaults();
}

void UIScores::LoadDefaults()
{
    rows.clear();
    for (int i = 0; i < kScoreRows; ++i) {
        char section[24];
        scoresSection(section, i);
        sScoreRow row = scoresRow(iniGetWideString(kDefaultScoresFile, section, "name", u""), 0);
        row.value = iniGetInt(kDefaultScoresFile, section, "value", 0);
        rows.push_back(row);
    }
}

void UIScores::Insert(const char16_t* playerName, int score)
{
    if (!playerName || !playerName[0] || score < 1)
        return;
    for (size_t i = 0; i < rows.size(); ++i) {
        // An equal score does not stop the new row, so the newer result goes above the older one.
        // With 500, 300, 200 a new 300 lands at index 1.
        if (rows[i].value > score)
            continue;
        rows.insert(rows.begin() + static_cast<long>(i), scoresRow(playerName, score));
        // Dropping the last row brings the table back to its former length.
        rows.pop_back();
        return;
    }
}

void UIScores::SaveTable()
{
    for (size_t i = 0; i < rows.size(); ++i) {
        char section[24];
        scoresSection(section, static_cast<int>(i));
        scoresSetText(section, "name", rows[i].name.c_str(), false);
        // The flag is true for the last row only, index 7 of 8, so the file is written once, after
        // all values are set.
        scoresSetInt(section, "value", rows[i].value, i + 1 == rows.size());
    }
}

void UIScores::Load(const char* file, const char* section)
{
    LoadLayout(file, section, "");
    deltaY = Core::LimitCoord(iniGetInt(file, section, "deltaY", 0));
    playerStrX = Core::LimitCoord(iniGetInt(file, section, "playerStrX", 0));
    playerStrY = Core::LimitCoord(iniGetInt(file, section, "playerStrY", 0));
    playerScoresX = Core::LimitCoord(iniGetInt(file, section, "playerScoresX", 0));
    playerScoresY = Core::LimitCoord(iniGetInt(file, section, "playerScoresY", 0));
    const int shown = rows.size() < kScoreRows ? static_cast<int>(rows.size()) : kScoreRows;
    for (int i = 0; i < shown; ++i) {
        // The rows appear one after another: row 0 after 800 ms, row 7 after 800 + 350 = 1150 ms.
        const int delay = kScoresFirstDelay + kScoresRowDelay * i;
        // Section and offset names cross over: the name label uses section "PlayerScores" with the
        // playerStr offsets, the total uses "PlayerStr" with the playerScores offsets. Keep this
        // in mind when changing the layout file.
        if (UIWnd* name = uiCreateChildFromIni(this, file, "PlayerScores", false)) {
            name->SetPos(m_x + playerStrX, m_y + playerStrY + i * deltaY);
            name->SetText(rows[static_cast<size_t>(i)].name.c_str());
            name->Trigger(delay, 0, 0);
        }
        if (UIWnd* value = uiCreateChildFromIni(this, file, "PlayerStr", false)) {
            value->SetPos(m_x + playerScoresX, m_y + playerScoresY + i * deltaY);
            value->SetTextF("%d", rows[static_cast<size_t>(i)].value);
            value->SetColor(kScoresValueColor);
            value->Trigger(delay, 0, 0);
        }
    }
    for (const char* child : {"Scores", "ScoresOk", "Frame"})
        uiCreateChildFromIni(this, file, child, true);
    SetName("MenuScores");
    // Comes last, because the rows above were placed from the window's unshifted position.
    ShiftToScreen();
}

int UIScores::OnPress(int code, int point)
{
    // If the button cannot be pressed, the key goes on to the dialog's own handling.
    if ((code == kScoresKeyEnter || code == kScoresKeyEscape) && PressChild("ScoresOk"))
        return 1;
    return UIDialog::OnPress(code, point);
}

} // namespace Menu
