// Map::cFog: the fog of war, a grey image over the level revealed where fog areas open. One exists
// for the whole run (gFog, made by cMap::Init at start-up); each level adds it to its map and loads
// its image and opacities in the last map loading step. It is never deleted with the level's
// objects (neither ownership bit is set): cMap::ReleaseFactoryAndFog deletes it.
#pragma once

#include "engine/graphics/sRenderState.h"
#include "game/map/cFogGrid.h"
#include "game/map/cObject.h"

class CBaseSprite;

namespace Map {

class cFog : public cObject {
public:
    static constexpr int32_t kFogId = 10000;
    static constexpr int32_t kFogLayer = -50;

    cFog(); // id 10000, layer -50, not clickable, neither ownership bit
    ~cFog() override; // releases the image
    cFog(const cFog&) = delete;
    cFog& operator=(const cFog&) = delete;

    // The grid for a game size (1366 x 768 at start-up).
    void Init(int width, int height);
    // Level start: the image "data/maps/<n>/backgray.jpg" with "_backgray.png" for the current
    // level n of the current game mode (none when the first is missing), the opacities from the
    // level stream's tail (a missing or short map.bin leaves the fog clear, with a line in the game
    // log), nothing opened and no fade.
    void Load();
    // Game coordinates, see cFogGrid.
    void RevealEllipse(bool reveal, gPoint centre, int rx, int ry);
    bool IsFogged(gPoint point) const;

    // GameEvent::FogAreaOpens and GameEvent::TotemDarkens.
    void OnEvent(const Game::cEvent& event) override;
    // The pending reveals and covers; false (the fog never leaves the map).
    bool Update(int dt) override;
    // The fade; false.
    bool UpdateAnimation(int dt) override;
    // With an image: the mesh placed for the side offset and the context's offset, then drawn.
    void Draw(const sDrawContext* context) override;
    // The mesh follows the map's draw offset (the map hands its context before drawing).
    void SetDrawContext(const sDrawContext* context);

    cFogGrid& Grid() { return *m_grid; }
    const cFogGrid& Grid() const { return *m_grid; }
    CBaseSprite* Image() const { return m_image; }

private:
    void ReleaseImage();

    cFogGrid* m_grid;               // owned
    CBaseSprite* m_image = nullptr; // owned reference; null when the level has none
    sRenderState m_drawState;
};

} // namespace Map

extern Map::cFog* gFog; // from start-up stage 1 to shut-down
