// Map::cFog.
#include "game/map/cFog.h"

#include "core/util/cBinaryStream.h"
#include "core/util/dbgLog.h"
#include "core/util/gameScreen.h"
#include "engine/files/fileApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "game/map/mapLevel.h"
#include "game/model/cProfile.h"

#include <cstdio>

// Lays a grey image over the level and leaves the opacities, reveals and fades to a grid it owns.
// Calls that take positions go on to the grid with the side offset read at that moment, so no copy
// of it can go stale here. Load swaps the image and refills the opacities for a level; Draw places
// the mesh and paints it.
Map::cFog* gFog = nullptr;

namespace Map {

cFog::cFog() : m_grid(new cFogGrid()), m_drawState(4, 4, 1, GR_BLEND_ALPHA)
{
    id = kFogId;
    layer = kFogLayer;
    SetFlag(OBJECT_CLICKABLE, false);
    SetFlag(OBJECT_HEAP_OWNED | OBJECT_ARENA_OWNED, false);
}

cFog::~cFog()
{
    ReleaseImage();
    delete m_grid;
}

void cFog::Init(int width, int height)
{
    m_grid->Init(width, height);
}

void cFog::ReleaseImage()
{
    if (m_image)
        grReleaseSprite(m_image);
    // Cleared so that a later Load or the destructor does not release the same image again.
    m_image = nullptr;
}

void cFog::Load()
{
    // Released before the file test, because a level without an image would otherwise keep showing
    // the previous level's.
    ReleaseImage();
    const int level = cProfile::Instance()->GetCurrentLevel();
    char image[64];
    char alpha[64];
    std::snprintf(image, sizeof image, "data/maps/%d/backgray.jpg", level);
    std::snprintf(alpha, sizeof alpha, "data/maps/%d/_backgray.png", level);
    if (fileExists(image))
        m_image = grLoadSpriteResource(image, alpha);

    Core::cBinaryStream& stream = mapLevelStream();
    if (mapLevelStreamHasTail("the fog stays clear")) {
        // The opacities are the last kOpacityBytes of the stream, so the position is counted back
        // from its end. The tail check has to come first, as a shorter stream would give a
        // position before the start.
        stream.SetPosition(stream.Size() - cFogGrid::kOpacityBytes);
        m_grid->ReadOpacities(stream);
    } else {
        m_grid->ClearAll();
    }
    m_grid->ResetLevel();
}

void cFog::RevealEllipse(bool reveal, gPoint centre, int rx, int ry)
{
    m_grid->RevealEllipse(reveal, centre.x, centre.y, rx, ry, gameSideOffset());
}

bool cFog::IsFogged(gPoint point) const
{
    return m_grid->IsFogged(point.x, point.y, gameSideOffset());
}

void cFog::OnEvent(const Game::cEvent& event)
{
    m_grid->OnEvent(event, gameSideOffset());
}

bool cFog::Update(int dt)
{
    m_grid->Update(dt, gameSideOffset());
    return false;
}

bool cFog::UpdateAnimation(int)
{
    m_grid->UpdateAnimation(IsHidden());
    return false;
}

void cFog::SetDrawContext(const sDrawContext* context)
{
    const bool usable = mapContextUsable(context);
    // An unusable context counts as offset 0, 0, and the mesh still gets its side offset.
    m_grid->RefreshPositions(gameSideOffset(), usable ? context->x : 0, usable ? context->y : 0);
}

void cFog::Draw(const sDrawContext* context)
{
    if (!m_image)
        return;
    SetDrawContext(context);
    int width = 0, height = 0;
    grGetGameSize(&width, &height);
    m_grid->Draw(m_drawState, m_image, width, height);
}

} // namespace Map
