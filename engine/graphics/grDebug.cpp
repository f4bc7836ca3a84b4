// Diagnostic listing of the renderer ("grdbgout").
#include "engine/base/logMessage.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/texCache.h"

#include <cstdio>

void grDBGOut()
{
    // The listing hook is optional and runs first, ahead of the texture lines.
    if (grGetSpriteHooks().listForDebug)
        grGetSpriteHooks().listForDebug();
    int index = 0;
    for (const auto& entry : gTextureLib.Entries()) {
        CBaseTexture* texture = entry.second;
        const sTextureFormat* format = texture->GetFormat();
        // The format is recognised by address, not by content: only a pointer to the opaque entry
        // of gGr.formats prints RGB, and a texture without a format prints UNK.
        logPrint("TextureLib[%d]: %dx%d %s", index, texture->GetWidth(), texture->GetHeight(),
                 !format                                    ? "UNK"
                 : format == &gGr.formats[GR_FORMAT_OPAQUE] ? "RGB"
                                                            : "RGBA");
        char name[32];
        // Three digits, taken from the index modulo 1000: texture 7 gives 007.tga, and so does
        // texture 1007.
        std::snprintf(name, sizeof name, "%d%d%d.tga", (index / 100) % 10, (index / 10) % 10,
                      index % 10);
        texDumpToTga(texture, name);
        ++index;
    }
    // The counters are only read here; printing does not reset them.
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
