// The tooltip panel: its layout, children and reset.
#include "game/interface/cHintInfo.h"

#include "core/anim/cAnimationManager.h"
#include "core/ui/uiLoader.h"
#include "engine/config/iniApi.h"

#include <string>

namespace Icon {

namespace {

// Builds the tooltip panel from ini files and switches its parts off again. Load reads the
// margins, copies the bar animations and creates the children, keeping a pointer to each for the
// fill and layout code. A child can be null, so the hiding helpers check before they touch it.
// HideRows and HideExchange each clear one of the two ways of showing resources, and Reset runs
// both to give a panel with neither.
constexpr const char* kHintResourcesFile = "data/hint/hintResources.ini";
constexpr const char* kHintTranslationFile = "data/translation.ini";

// The child of the section placed on the panel and, with a box, listed in it.
UIWnd* hintChild(UIWnd* panel, const char* file, const char* section, UIWnd* box)
{
    UIWnd* child = uiCreateDockedChildFromIni(panel, file, section);
    if (child && box)
        box->AddChild(child);
    return child;
}

void hintSetHidden(UIWnd* window, bool hidden)
{
    if (window)
        window->SetHidden(hidden);
}

} // namespace

const char16_t* hintTranslate(const char* key)
{
    // A null key is looked up as an empty one.
    return iniGetGlobalWideString(kHintTranslationFile, key ? key : "");
}

cHintInfo::cHintInfo()
{
    SetName("Hint");
    SetHidden(true);
}

void cHintInfo::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    SetName("Hint");
    topMargin = static_cast<int16_t>(iniGetInt(file, section, "topMargin", 0));
    nameGap = static_cast<int16_t>(iniGetInt(file, section, "nameGap", 0));
    statusGap = static_cast<int16_t>(iniGetInt(file, section, "statusGap", 0));
    shortfallWidening = static_cast<int16_t>(iniGetInt(file, "ShortFall", "sizeIncrease", 0));
    // A value of 0 counts as missing, so the ini file cannot turn the widening off; the panel then
    // grows by 25 on each side, 50 in all.
    if (shortfallWidening == 0)
        shortfallWidening = kDefaultShortfallWidening;
    exchangeOffset = static_cast<int16_t>(iniGetInt(file, "ResourcesBox", "x", 0));

    // The bar animations: all three or none.
    Core::cAnimationPlayer* frames = Core::gAnimationManager.Get("OperationBar");
    Core::cAnimationPlayer* full = Core::gAnimationManager.Get("OperationBar_Full");
    Core::cAnimationPlayer* green = Core::gAnimationManager.Get("OperationBarGreen_Full");
    // DrawProgress relies on this one flag for all three players, so a partial set counts as no
    // bar.
    hasBar = frames && full && green;
    if (hasBar) {
        bar = *frames;
        barFull = *full;
        barGreenFull = *green;
    }

    nameText = hintChild(this, file, "Name", nullptr);
    status = hintChild(this, file, "Status", nullptr);
    operationStatus = hintChild(this, file, "OperationStatus", nullptr);
    resourcesBox = hintChild(this, file, "ResourcesBox", nullptr);
    resourcesBox2 = hintChild(this, file, "ResourcesBox2", nullptr);
    exchangeBox = hintChild(this, file, "ExchangeBox", nullptr);
    resourcesBox5 = hintChild(this, file, "ResourcesBox5", nullptr);
    // From here on children are also listed in a box. The boxes must already exist, because
    // hintChild skips the listing when it is given a null box.
    spendTitle = hintChild(this, file, "Spend", resourcesBox);
    shortFall = hintChild(this, file, "ShortFall", resourcesBox);
    getTitle = hintChild(this, file, "Get", resourcesBox2);
    willGetTitle = hintChild(this, file, "WillGet", resourcesBox5);

    // Per resource R: R in the Spend row, R2 in the Get row, R3 given in the exchange row, R5 in
    // the WillGet row; then the arrow and every R4, got in the exchange row.
    struct sCellPlace {
        int cell;
        const char* suffix;
        UIWnd* box;
    };
    // The got cells are missing from this table on purpose: they are made in a second loop after
    // the arrow, so that exchangeBox lists the given cells first, then the arrow, then the got
    // cells.
    const sCellPlace places[] = {{HintCellSpend, "", resourcesBox},
                                 {HintCellGet, "2", resourcesBox2},
                                 {HintCellGiven, "3", exchangeBox},
                                 {HintCellWillGet, "5", resourcesBox5}};
    const auto makeCell = [this](int kind, const sCellPlace& place) {
        const char* resource = gameResourceName(kind);
        UIWnd* cell = hintChild(this, kHintResourcesFile, resource, place.box);
        // Each resource's section is loaded five times, once per cell column, so the suffix is
        // what tells the resulting children apart by name.
        if (cell)
            cell->SetName((std::string(resource) + place.suffix).c_str());
        // Stored even when null; the column comes from the HintCell value and not from the suffix,
        // so "5" lands in HintCellWillGet, which is 3.
        cells[kind][place.cell] = cell;
    };
    for (int kind = 0; kind < kResourceKinds; ++kind)
        for (const sCellPlace& place : places)
            makeCell(kind, place);
    arrow = hintChild(this, file, "Arrow", exchangeBox);
    for (int kind = 0; kind < kResourceKinds; ++kind)
        makeCell(kind, {HintCellGot, "4", exchangeBox});
    frame = hintChild(this, file, "Frame", nullptr);
    SetHidden(true);
}

int cHintInfo::Update(int ms)
{
    return UIWnd::Update(ms);
}

void cHintInfo::Restart()
{
    UIWnd* third = FindChild("ResourcesBox3");
    if (!resourcesBox || !resourcesBox2 || !third)
        return;
    resourcesBox->Restart();
    resourcesBox2->Restart();
    third->Restart();
}

void cHintInfo::SetText(const char16_t* text)
{
    if (!nameText)
        return;
    // Null hides the child but leaves its old text in place.
    nameText->SetHidden(!text);
    if (text)
        nameText->SetText(text);
}

void cHintInfo::HideRows()
{
    // The two exchange columns are left out here and belong to HideExchange. The boxes themselves
    // and the shortfall line also keep their state.
    for (auto& resource : cells)
        for (const int cell : {HintCellSpend, HintCellGet, HintCellWillGet})
            hintSetHidden(resource[cell], true);
    for (UIWnd* title : {spendTitle, getTitle, willGetTitle})
        hintSetHidden(title, true);
}

void cHintInfo::HideExchange()
{
    for (auto& resource : cells) {
        hintSetHidden(resource[HintCellGiven], true);
        hintSetHidden(resource[HintCellGot], true);
    }
    hintSetHidden(arrow, true);
    // The box has to be hidden along with its cells: Place tests the box to choose the exchange
    // layout, and one left visible would keep the amount rows and the progress bar from being
    // placed.
    hintSetHidden(exchangeBox, true);
}

void cHintInfo::Reset()
{
    HideRows();
    HideExchange();
}

} // namespace Icon
