// The texture cache: atlas pages and textures loaded from image files on one list ordered by
// use (head oldest). With a byte budget the oldest are freed until the rest fits; the budget is
// 0 (none) unless set, and then nothing is ever freed by the cache.
#pragma once

#include "engine/graphics/CCachedTexture.h"

extern int gTexCacheBudget; // bytes; 0 = no budget
extern int gTexCacheHold;   // non-zero suspends budget checks

gDblList<CCachedTexture>& texCacheList();
int texCacheUsedBytes();     // sum of the members' sizes, oldest first
bool texCacheBudgetActive(); // a budget is set and not held
// After a sprite load or a lazy texture load: frees the oldest members (2 MB beyond the budget)
// when the cache uses more than the budget; prints a line when it cannot get below it.
void texCacheCheckBudget();
// Walks the list from the oldest while bytes remain: pages are queued, other members unloaded;
// then the sprites with a piece on each queued page (newest queued first) are released.
void TexturesCleanup(int bytes);

// Writes the texture's pixels as an image file chosen by the name's extension (a TGA writer for
// ".tga"): blue, green, red (and alpha when the format has alpha bits), bottom row first.
// A texture without pixel format is logged and not written. 0 written, -1 not.
int texDumpToTga(CBaseTexture* texture, const char* fileName);
