// The tooltip panel: filling its rows and laying it out.
#include "game/interface/cHintInfo.h"

#include "engine/fonts/font.h"

namespace Icon {

namespace {

// The window's width becomes its text's width in its font.
void hintFitText(UIWnd* window)
{
    // Measures the text the window holds now, in its own font, so call it after the text is set.
    if (window)
        window->m_xs = static_cast<int16_t>(fontTextWidth(window->m_font, window->GetText()));
}

void hintShowAmount(UIWnd* cell, int32_t amount)
{
    if (!cell)
        return;
    cell->SetHidden(false);
    cell->SetTextF("%d", amount);
}

} // namespace

// Fills one row of the panel: cells[kind][cell] for every resource kind, with missing windows
// skipped. Amounts {5, 0, 2, 0} show the first and third cells and hide the others, and the title
// stays because at least one cell is used.
void cHintInfo::FillRow(int cell, UIWnd* title, UIWnd* box, const char* key,
                        const Game::cResources& amounts)
{
    bool used = false;
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        UIWnd* window = cells[kind][cell];
        if (!window)
            continue;
        // Zero and negative amounts hide the cell, which also clears what an earlier fill left
        // there.
        if (amounts[kind] < 1) {
            window->SetHidden(true);
            continue;
        }
        hintShowAmount(window, amounts[kind]);
        window->Trigger(0, 0, 0);
        used = true;
    }
    if (title) {
        title->SetHidden(!used);
        // An empty or null key keeps the title's present text and width.
        if (used && key && *key) {
            title->SetText(hintTranslate(key));
            hintFitText(title);
        }
    }
    if (shortFall)
        shortFall->SetHidden(true);
    // Restarted after the cells and title have been shown or hidden.
    if (box)
        box->Restart();
}

void cHintInfo::FillExchange(const Game::cResources& given, const Game::cResources& got)
{
    // The loop below only ever shows cells, so anything left from an earlier fill has to be hidden
    // first.
    HideRows();
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        if (given[kind] >= 1)
            hintShowAmount(cells[kind][HintCellGiven], given[kind]);
        if (got[kind] >= 1)
            hintShowAmount(cells[kind][HintCellGot], got[kind]);
    }
    if (arrow)
        arrow->SetHidden(false);
    if (exchangeBox)
        exchangeBox->SetHidden(false);
}

// Hides both gain rows, titles and cells alike, and leaves the spend row alone.
void cHintInfo::HideGainRows()
{
    for (UIWnd* title : {getTitle, willGetTitle})
        if (title)
            title->SetHidden(true);
    for (auto& resource : cells)
        for (const int cell : {HintCellGet, HintCellWillGet})
            if (resource[cell])
                resource[cell]->SetHidden(true);
}

// Switches the shortFall window on or off. On a shortfall the spend title and the gain rows give
// way to it, while the spend cells stay as FillRow left them.
void cHintInfo::FillShortfall(bool shortfall)
{
    if (shortfall) {
        if (spendTitle)
            spendTitle->SetHidden(true);
        HideGainRows();
    }
    if (shortFall) {
        shortFall->SetHidden(!shortfall);
        hintFitText(shortFall);
    }
    if (resourcesBox)
        resourcesBox->Restart();
}

// Chooses between the exchange view and the plain rows, then places the panel. An exchange with a
// shortfall or a notAllowed flag falls back to the rows, and without infoAvailable only the spend
// row is filled.
void cHintInfo::Fill(const sHintFill& fill)
{
    HideExchange();
    if (fill.exchange && !fill.shortfall && !fill.notAllowed) {
        FillExchange(fill.spend, fill.gain);
    } else {
        FillRow(HintCellSpend, spendTitle, resourcesBox, fill.spendKey, fill.spend);
        if (fill.infoAvailable) {
            FillRow(HintCellGet, getTitle, resourcesBox2, fill.gainKey, fill.gain);
            FillRow(HintCellWillGet, willGetTitle, resourcesBox5, fill.thirdKey, fill.third);
        } else {
            HideGainRows();
        }
    }
    Layout(fill);
    // Has to follow Layout, which hides shortFall unconditionally.
    if (fill.infoAvailable)
        FillShortfall(fill.shortfall);
}

void cHintInfo::Layout(const sHintFill& fill)
{
    SetHidden(false);
    notAllowed = fill.notAllowed;
    // The panel is centred on the point: point.x 400 with halfSize.x 120 gives a width of 240 and
    // a left edge at 280.
    m_xs = static_cast<int16_t>(2 * fill.halfSize.x);
    m_ys = static_cast<int16_t>(2 * fill.halfSize.y);
    m_x = static_cast<int16_t>(fill.point.x - fill.halfSize.x);
    m_y = static_cast<int16_t>(fill.point.y - fill.halfSize.y);
    SetText(fill.name);
    if (status) {
        const bool empty = !fill.hint || !*fill.hint;
        status->SetHidden(empty);
        if (!empty) {
            // A leading '#' marks a key to translate; other hints are shown as they are, as UTF-8
            // text.
            if (fill.hint[0] == '#')
                status->SetText(hintTranslate(fill.hint));
            else
                status->SetTextUtf8(fill.hint);
        }
    }
    if (operationStatus) {
        const bool empty = !fill.blockedHint || !*fill.blockedHint;
        if (!empty) {
            // The blocked hint replaces the rows, so this must run after Fill has filled them.
            HideRows();
            operationStatus->SetText(hintTranslate(fill.blockedHint));
        }
        operationStatus->SetHidden(empty);
    }
    SetAlpha(fill.alpha);
    if (frame) {
        frame->SetHidden(false);
        frame->m_state = static_cast<int8_t>(fill.notAllowed ? 1 : 0);
    }
    if (shortFall) {
        shortFall->SetHidden(true);
        hintFitText(shortFall);
    }
    if (resourcesBox)
        resourcesBox->Restart();
}

} // namespace Icon
