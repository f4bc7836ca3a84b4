// The sprite table's side of a sprite's destruction and of the references sprite description
// files take (internal to engine/graphics).
#pragma once

#include <vector>

class CBaseSprite;

// The sprite leaves the table, if it is there (a sprite deleted directly, not released).
void sprTableForget(CBaseSprite* sprite);

// One reference that loading the file (its key) took on the sprite, kept with the sprite's entry
// (a sprite deleted by other means takes the note along). False when the sprite is not in the
// table.
bool sprTableNoteFileHold(CBaseSprite* sprite, const char* fileKey);
// The sprites whose references loading the file took, once per reference, in table order; the
// notes are forgotten.
std::vector<CBaseSprite*> sprTableTakeFileHolds(const char* fileKey);
