// Diagnostic listing of the renderer ("grdbgout").
#include "engine/base/logMessage.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grSpriteHooks.h"

void grDBGOut()
{
    if (grGetSpriteHooks().listForDebug)
        grGetSpriteHooks().listForDebug();
    const sGrStatistics& s = gGr.stats;
    logPrint("STATISTICS:");
    logPrint("SetMaterial = %d", s.setMaterial);
    logPrint("SetTexture = %d", s.setTexture);
    logPrint("SetRenderState = %d", s.setRenderState);
    logPrint("SetTextureStageState = %d", s.setTextureStageState);
    logPrint("SetVertexShader = %d", s.setVertexShader);
    logPrint("DrawPrimitive = %d", s.drawPrimitive);
    logPrint("NumberPolygon = %d", s.numberPolygon);
    logPrint("NumberVertex = %d", s.numberVertex);
}
