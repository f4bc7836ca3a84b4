// The highlighter.
#include "game/fx/cHighlighter.h"

#include "engine/config/iniApi.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/map/cMap.h"

namespace Map {

// Connects this object to two others that are known only by their level names. The target name is
// turned into an id once, in OnLevelLoaded, and both hover handlers go through FindTarget, which
// looks that id up again each time. The arrow name is looked up afresh at each click, so a changed
// arrow counts at once, while a changed target counts only after the next OnLevelLoaded.
cHighlighter::cHighlighter() { SetFlag(OBJECT_CLICKABLE, true); }

const char* cHighlighter::GetTarget() { return target.c_str(); }
void cHighlighter::SetTarget(const char* text) { target.Set(text ? text : ""); }
const char* cHighlighter::GetArrow() { return arrow.c_str(); }
void cHighlighter::SetArrow(const char* text) { arrow.Set(text ? text : ""); }

bool cHighlighter::LoadFromIni(const char* file, const char* section)
{
    if (!cObject::LoadFromIni(file, section))
        return false;
    SetTarget(iniGetString(file, section, "target", ""));
    SetArrow(iniGetString(file, section, "arrow", ""));
    return true;
}

void cHighlighter::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    // Reset before the early return, so an empty or unmatched name leaves no id from an earlier
    // load.
    targetId = -1;
    if (target.Length() == 0 || !gMap)
        return;
    if (const cObject* found = gMap->FindByNameHash(mapNameId(target.c_str())))
        targetId = found->id;
}

cObject* cHighlighter::FindTarget() const
{
    if (targetId == -1 || !gMap)
        return nullptr;
    cObject* found = gMap->FindById(targetId);
    return found && !found->IsRemoved() ? found : nullptr;
}

bool cHighlighter::OnMouseOver(gPoint)
{
    if (cObject* found = FindTarget())
        found->SetHighlight(true);
    return true;
}

void cHighlighter::OnMouseOut(gPoint)
{
    if (cObject* found = FindTarget())
        found->SetHighlight(false);
}

bool cHighlighter::OnClick(bool)
{
    if (arrow.Length() == 0 || !gMap)
        return false;
    cObject* pointed = gMap->FindByName(arrow.c_str());
    if (!pointed)
        return false;
    auto* marker = dynamic_cast<Icon::cObjectHintMarker*>(
        gMap->FindByType("icon", "objectHintMarker"));
    // Without a marker only the pointing is skipped; the object is still highlighted.
    if (marker)
        marker->AddTarget(pointed->id, true);
    pointed->SetHighlight(true);
    return false;
}

} // namespace Map
