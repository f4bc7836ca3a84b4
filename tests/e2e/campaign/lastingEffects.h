// Lasting effects leave what they belong to in sight. While a campaign slot is played, every map
// object that carries a lasting effect is drawn with it, in each state (animation slot) it carries
// it in, and refused when its lasting effects hide most of what a person sees of it.
//   - A lasting effect plays with no end of its own: its particle file has an emitter with a rate
//     and no duration, or it is set to play again and again; a map effect object's also has no
//     lifetime. It belongs to the subject whose effect it is; a map effect object's (spawned by an
//     object at its point, or placed at an object's point in the level file) to the objects
//     standing at its point that it is drawn over, else to the effect object itself.
//   - It is judged once it has played its longest particle life (after its start time-out) since
//     it was first seen: its steady state. Particles are random: the judgement is the mean of
//     kSamples frames, kSampleFrames apart; a state held for fewer than kLeastSamples is passing.
//   - The object's seen pixels: those its own draws show at the press-only player's alpha
//     (personPress.h); the particle batches of its own effects are not its picture.
//   - A seen pixel is hidden when less than a quarter of the object's light still reaches the
//     screen through the lasting effects' particles drawn over it, in their order: the object's
//     range of light (0 to 1 in each channel) is followed through every particle; one blended by
//     its alpha a keeps (1 - a) of it, one added as light keeps it but clips it at full
//     brightness, so that what the added light lifts above 1 is lost. The ranges left are weighed
//     as brightness (0.299 red, 0.587 green, 0.114 blue).
//   - Refused: more than half of the seen pixels hidden; for a thing that holds its flame in a
//     small part of itself (kHeldFlames: a lamp in its lantern, the fire brother in his bowl),
//     more than a tenth. An object that shows no pixel of its own is not judged (a note says so).
#pragma once

#include "core/fx/cSimplePyro.h"
#include "core/fx/fxRegistry.h"
#include "core/util/gameScreen.h"
#include "e2e/campaign/personPress.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/fx/cDrumFire.h"
#include "game/fx/cEffect.h"
#include "game/fx/cIcon.h"
#include "game/fx/cMagicTree.h"
#include "game/fx/cTrollCloud.h"
#include "game/interface/cFocusMarker.h"
#include "game/map/cMap.h"
#include "core/util/strHash.h"
#include "game/map/cSubjectObject.h"
#include "game/map/objectCreation.h"
#include "game/map/objectDrawAlone.h"
#include "support/builtParticleFile.h"
#include "support/rdDrawCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace lastingEffects {

constexpr int kFrameMs = 25;
constexpr int kScanFrames = 5;    // the map looked over every 125 ms of game time
constexpr int kSamples = 3;       // frames judged per state
constexpr int kSampleFrames = 10; // apart
constexpr int kLeastSamples = 2;
constexpr float kKeptLight = 0.25f;          // less kept: the pixel is hidden
constexpr float kMostHidden = 0.5f;          // more hidden: the object is refused
constexpr float kMostHiddenOfAHolder = 0.1f; // by the flame it holds

// The classes that hold their flame in a small part of themselves, each with where.
struct sHeldFlame {
    const char* className;
    const char* where;
};
const sHeldFlame kHeldFlames[] = {
    {"Map::cLightEffect", "a lamp holds its flame in its lantern"},
    {"Map::cFireBrother", "the fire brother holds his flame in his bowl"},
};

// The creation table's class of the object ("" when no row makes it).
inline std::string classOf(const Map::cObject& object)
{
    const sCreationRow* row =
        mapFindCreationRow(strHashSafe(object.type.c_str()), strHashSafe(object.subType.c_str()));
    return row ? row->className : "";
}

// Where the object holds its flame (null for one that does not).
inline const char* heldFlameOf(const Map::cObject& object)
{
    const std::string className = classOf(object);
    for (const sHeldFlame& held : kHeldFlames)
        if (className == held.className)
            return held.where;
    return nullptr;
}

// What an effect's particle file says of it.
struct sEffectFile {
    std::string path;     // the particle file its section names ("data/fx/particles/a.ptc")
    bool endless = false; // an emitter with a rate and no duration
    int steadyMs = 0;     // start time-out plus the longest particle life
};

// The effect's file as the built data holds it (read once per name).
inline const sEffectFile& effectFile(const char* name)
{
    static std::map<std::string, sEffectFile> files;
    const auto known = files.find(name);
    if (known != files.end())
        return known->second;
    sEffectFile& file = files[name];
    const char* ini = FxManager::GetPyroEffectsIni();
    file.path = iniGetString(ini, name, "name", "");
    std::replace(file.path.begin(), file.path.end(), '\\', '/');
    PyroParticles::sParticleFileData data;
    if (!readBuiltParticleFile(BRASK_DATA_DIR, file.path, data))
        return file;
    file.endless = !endlessEmitters(data).empty();
    float life = 0;
    for (const PyroParticles::sEmitterDesc& emitter : data.emitters)
        life = std::max(life, emitter.lifeMax);
    file.steadyMs = iniGetInt(ini, name, "startTimeout", 0) + static_cast<int>(life * 1000);
    return file;
}

// Whether the effect plays now as a lasting one (lifetime: a map effect object's, else -1).
inline bool lastingNow(FxManager::cSimplePyro* effect, int32_t lifetime)
{
    return effect && effect->GetState() == FxManager::PyroState::Playing && lifetime <= 0 &&
           (effectFile(effect->GetName()).endless || !effect->GetPlayOnce());
}

// A lasting effect and the object that carries it (the subject, or a map effect object).
struct sCarried {
    FxManager::cSimplePyro* effect;
    Map::cObject* carrier;
    bool subjects; // one of the carrier's subject effects (else its own as a map object)
};

// The effect of a map object that bears one of its own (not a subject), with its lifetime (-1:
// none) and whether it waits for its start; null for any other object.
inline FxManager::cSimplePyro* mapEffectOf(Map::cObject& object, int32_t& lifetime, bool& waiting)
{
    lifetime = -1;
    waiting = false;
    if (auto* e = dynamic_cast<Map::cEffect*>(&object)) {
        lifetime = e->lifetime;
        waiting = e->waiting;
        return e->effect;
    }
    if (auto* fire = dynamic_cast<Map::cDrumFire*>(&object)) {
        lifetime = fire->lifetime;
        waiting = fire->waiting;
        return fire->effect;
    }
    if (auto* cloud = dynamic_cast<Map::cTrollCloud*>(&object))
        return cloud->effect;
    if (auto* tree = dynamic_cast<Map::cMagicTree*>(&object))
        return tree->effect;
    return nullptr;
}

// The effects the object draws as its own: a subject's, or a map object's own one.
inline std::vector<FxManager::cSimplePyro*> effectsOf(Map::cObject& object)
{
    std::vector<FxManager::cSimplePyro*> effects;
    int32_t lifetime;
    bool waiting;
    if (auto* subject = dynamic_cast<Map::cSubjectObject*>(&object)) {
        for (FxManager::cSimplePyro* effect : subject->effects)
            if (effect)
                effects.push_back(effect);
    } else if (FxManager::cSimplePyro* effect = mapEffectOf(object, lifetime, waiting)) {
        effects.push_back(effect);
    }
    return effects;
}

// Whether the object is only the bearer of an effect (it stands for no object of its own).
inline bool effectBearer(Map::cObject& object)
{
    return dynamic_cast<Map::cEffect*>(&object) || dynamic_cast<Map::cDrumFire*>(&object);
}

// Whether the object can be what an effect at its point belongs to.
inline bool canOwn(Map::cObject& object)
{
    return !object.IsRemoved() && !object.IsHidden() && !effectBearer(object) &&
           !dynamic_cast<Map::cIcon*>(&object) && !dynamic_cast<Icon::cFocusMarker*>(&object);
}

// The draws of the effect rendered alone where its carrier's last draw placed it (their vertices
// only: they tell which draws of its carrier's are the effect's).
inline std::vector<sCapturedDraw> renderedAlone(FxManager::cSimplePyro* effect)
{
    const bool captured = rdCaptureDraws();
    rdCaptureDraws() = true;
    rdCaptureTexels() = false;
    rdCapturedDraws().clear();
    if (grBeginScene()) {
        effect->Render();
        grEndScene();
    }
    std::vector<sCapturedDraw> drawn = std::move(rdCapturedDraws());
    rdCapturedDraws().clear();
    rdCaptureDraws() = captured;
    return drawn;
}

inline bool sameDraw(const sCapturedDraw& a, const sCapturedDraw& b)
{
    if (a.type != b.type || a.vertices.size() != b.vertices.size() || a.destBlend != b.destBlend)
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const sCapturedVertex &p = a.vertices[i], &q = b.vertices[i];
        if (p.x != q.x || p.y != q.y || p.diffuse != q.diffuse || p.u != q.u || p.v != q.v)
            return false;
    }
    return true;
}

// What a particle quad of the draw (from vertex q: top left, top right, bottom left, bottom
// right) puts on the pixel's centre: its alpha and colour (0..1); false outside it.
inline bool particleAt(const sCapturedDraw& draw, size_t q, int px, int py, float& alpha,
                       float rgb[3])
{
    sE2eQuadPoint at;
    if (!e2eQuadPoint(draw, q, px, py, at))
        return false;
    const uint8_t* texel = draw.texels.empty() ? nullptr : draw.TexelAt(at.U(), at.V());
    if (!draw.texels.empty() && !texel)
        return false;
    const auto texelOf = [&](int i) { return texel ? float(texel[i]) / 255.0f : 1.0f; };
    alpha = at.Diffuse(24) / 255.0f * texelOf(3);
    rgb[0] = at.Diffuse(16) / 255.0f * texelOf(2);
    rgb[1] = at.Diffuse(8) / 255.0f * texelOf(1);
    rgb[2] = at.Diffuse(0) / 255.0f * texelOf(0);
    return true;
}

// A draw of the object drawn with its effects: its own picture, or particles that cover it.
struct sLayer {
    const sCapturedDraw* draw;
    bool cover;
};

// The box of the quad's corners (from vertex q), in whole screen pixels.
inline void quadPixels(const sCapturedDraw& draw, size_t q, int& x0, int& y0, int& x1, int& y1)
{
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (size_t i = q; i < q + 4; ++i) {
        left = std::min(left, draw.vertices[i].x);
        right = std::max(right, draw.vertices[i].x);
        top = std::min(top, draw.vertices[i].y);
        bottom = std::max(bottom, draw.vertices[i].y);
    }
    x0 = std::max(0, static_cast<int>(std::floor(left)));
    y0 = std::max(0, static_cast<int>(std::floor(top)));
    x1 = std::min(gameScreenWidth() - 1, static_cast<int>(std::ceil(right)));
    y1 = std::min(gameScreenHeight() - 1, static_cast<int>(std::ceil(bottom)));
}

// The share of the object's seen pixels that the cover hides, the layers drawn in order (a pixel
// its own picture shows again after a cover starts afresh); seen counts those pixels.
inline float hiddenShare(const std::vector<sLayer>& layers, int& seen)
{
    // Only the box of the picture's quads can hold its pixels.
    int left = gameScreenWidth(), top = gameScreenHeight(), right = -1, bottom = -1;
    for (const sLayer& layer : layers)
        for (size_t q = 0; !layer.cover && q + 3 < layer.draw->vertices.size(); q += 4) {
            int x0, y0, x1, y1;
            quadPixels(*layer.draw, q, x0, y0, x1, y1);
            left = std::min(left, x0);
            top = std::min(top, y0);
            right = std::max(right, x1);
            bottom = std::max(bottom, y1);
        }
    const int width = right - left + 1;
    std::vector<int32_t> slot(right < left || bottom < top ? 0 : size_t(width) * (bottom - top + 1),
                              -1);
    std::vector<std::array<float, 6>> light; // the low and the high end of each channel
    for (const sLayer& layer : layers) {
        const sCapturedDraw& draw = *layer.draw;
        if (!e2eIsPicture(draw) || slot.empty())
            continue;
        const bool added = draw.destBlend == RD_BLEND_ONE;
        for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
            int x0, y0, x1, y1;
            quadPixels(draw, q, x0, y0, x1, y1);
            for (int y = std::max(y0, top); y <= std::min(y1, bottom); ++y)
                for (int x = std::max(x0, left); x <= std::min(x1, right); ++x) {
                    int32_t& at = slot[size_t(y - top) * width + (x - left)];
                    if (!layer.cover) {
                        if (e2eQuadAlpha(draw, q, x, y) < kE2eSeenAlpha)
                            continue;
                        if (at < 0) {
                            at = static_cast<int32_t>(light.size());
                            light.emplace_back();
                        }
                        light[size_t(at)] = {0, 0, 0, 1, 1, 1};
                        continue;
                    }
                    float alpha = 0, rgb[3];
                    if (at < 0 || !particleAt(draw, q, x, y, alpha, rgb))
                        continue;
                    std::array<float, 6>& range = light[size_t(at)];
                    for (int k = 0; k < 6; ++k)
                        range[size_t(k)] =
                            added ? std::min(1.0f, range[size_t(k)] + alpha * rgb[k % 3])
                                  : alpha * rgb[k % 3] + (1.0f - alpha) * range[size_t(k)];
                }
        }
    }
    seen = static_cast<int>(light.size());
    int hidden = 0;
    for (const std::array<float, 6>& range : light) {
        const float kept = 0.299f * (range[3] - range[0]) + 0.587f * (range[4] - range[1]) +
                           0.114f * (range[5] - range[2]);
        hidden += kept < kKeptLight ? 1 : 0;
    }
    return light.empty() ? 0.0f : static_cast<float>(hidden) / static_cast<float>(light.size());
}

inline std::string objectText(const Map::cObject& object)
{
    if (object.name.Length() > 0)
        return "[" + std::string(object.name.c_str()) + "]";
    return "the " + std::string(object.type.c_str()) + " " + object.subType.c_str();
}

// Paces a watch's look over the map: due every kScanFrames frames while a map is up.
class cScanPace {
public:
    bool Due(int frame)
    {
        if (!gMap || frame - last < kScanFrames)
            return false;
        last = frame;
        return true;
    }

private:
    int last = -1000000;
};

// Watches a slot's play: Frame after every frame, Report at the end.
class cWatch {
public:
    // Looks the map over every kScanFrames frames and draws the states due a frame.
    void Frame(int frame)
    {
        if (!pace.Due(frame))
            return;
        std::map<FxManager::cSimplePyro*, int> seenSince;
        std::map<Map::cObject*, std::vector<sCarried>> owned;
        for (int i = 0; i < gMap->Count(); ++i) {
            Map::cObject* object = gMap->At(i);
            if (object->IsRemoved() || object->IsHidden())
                continue;
            std::vector<sCarried> carried;
            int32_t lifetime;
            bool waiting;
            if (auto* subject = dynamic_cast<Map::cSubjectObject*>(object)) {
                for (FxManager::cSimplePyro* effect : subject->effects)
                    if (lastingNow(effect, -1))
                        carried.push_back({effect, object, true});
            } else if (FxManager::cSimplePyro* effect = mapEffectOf(*object, lifetime, waiting);
                       effect && !waiting && lastingNow(effect, lifetime)) {
                carried.push_back({effect, object, false});
            }
            for (const sCarried& c : carried) {
                const auto first = firstSeen.find(c.effect);
                seenSince[c.effect] = first == firstSeen.end() ? frame : first->second;
                if ((frame - seenSince[c.effect]) * kFrameMs <
                    effectFile(c.effect->GetName()).steadyMs)
                    continue;
                for (Map::cObject* owner : OwnersOf(c))
                    owned[owner].push_back(c);
            }
        }
        firstSeen = std::move(seenSince);
        for (auto& [owner, effects] : owned)
            Visit(*owner, effects, frame);
    }

    // The states judged: a failure for each refused; a note for each with nothing seen.
    void Report(int level) const
    {
        for (const auto& [key, state] : states) {
            if (state.shares.size() < size_t(kLeastSamples))
                continue;
            float mean = 0;
            for (const float share : state.shares)
                mean += share / static_cast<float>(state.shares.size());
            EXPECT_LE(mean, state.holds ? kMostHiddenOfAHolder : kMostHidden)
                << "level " << level << ": " << state.what << ": its lasting effects hide "
                << std::lround(mean * 100) << "% of the " << state.seen
                << " pixels seen of it (the mean of " << state.shares.size() << " frames); "
                << (state.holds ? "at most a tenth may be hidden: " + std::string(state.holds)
                                : std::string("at most half may be hidden"));
        }
    }

private:
    struct sState {
        std::string what;
        std::vector<float> shares;
        int lastFrame = -1000000;
        int seen = 0; // the seen pixels of its last frame
        bool unseen = false;
        const char* holds = nullptr; // where it holds its flame (kHeldFlames)
    };

    // The objects the carried effect belongs to.
    static std::vector<Map::cObject*> OwnersOf(const sCarried& c)
    {
        if (c.subjects)
            return {c.carrier};
        std::vector<Map::cObject*> owners;
        const long px = std::lrintf(c.carrier->x), py = std::lrintf(c.carrier->y);
        for (int i = 0; i < gMap->Count(); ++i) {
            Map::cObject* other = gMap->At(i);
            if (other == c.carrier || !canOwn(*other) ||
                std::labs(std::lrintf(other->x) - px) > 1 ||
                std::labs(std::lrintf(other->y) - py) > 1)
                continue;
            if (mapDrawsBefore(other, c.carrier))
                owners.push_back(other);
        }
        if (owners.empty())
            owners.push_back(c.carrier);
        return owners;
    }

    // The layers of an object's draws: those of the lasting effects as cover, the others, unless
    // they are the particles of its other effects, as its own picture when own.
    static void AddLayers(std::vector<sLayer>& layers, const std::vector<sCapturedDraw>& drawn,
                          const std::vector<FxManager::cSimplePyro*>& carried,
                          const std::vector<sCarried>& lasting, bool own)
    {
        std::vector<std::pair<std::vector<sCapturedDraw>, bool>> particles; // draws, lasting
        for (FxManager::cSimplePyro* effect : carried)
            if (!effect->IsStopped(true))
                particles.emplace_back(
                    renderedAlone(effect),
                    std::any_of(lasting.begin(), lasting.end(),
                                [&](const sCarried& c) { return c.effect == effect; }));
        for (const sCapturedDraw& draw : drawn) {
            const auto of = std::find_if(particles.begin(), particles.end(), [&](const auto& p) {
                return std::any_of(p.first.begin(), p.first.end(),
                                   [&](const sCapturedDraw& one) { return sameDraw(draw, one); });
            });
            if (of == particles.end() ? own : of->second)
                layers.push_back({&draw, of != particles.end()});
        }
    }

    void Visit(Map::cObject& owner, const std::vector<sCarried>& effects, int frame)
    {
        std::vector<std::string> names;
        for (const sCarried& c : effects)
            names.push_back(c.effect->GetName());
        std::sort(names.begin(), names.end());
        std::string what =
            objectText(owner) + " in animation slot " + std::to_string(owner.currentAnim) + " with";
        for (const std::string& name : names)
            what += " " + name;
        sState& state = states[std::to_string(owner.id) + " " + what];
        if (state.unseen || state.shares.size() >= size_t(kSamples) ||
            frame - state.lastFrame < kSampleFrames)
            return;
        state.what = what;
        state.holds = heldFlameOf(owner);
        state.lastFrame = frame;
        // The owner as the map draws it: its picture and its lasting effects over it (the
        // particles of its other effects left out), then the lasting map effects at its point.
        std::vector<std::vector<sCapturedDraw>> drawn;
        drawn.reserve(1 + effects.size()); // the layers point into it
        drawn.push_back(objectDrawAlone(&owner));
        std::vector<sLayer> layers;
        AddLayers(layers, drawn.back(), effectsOf(owner), effects, true);
        for (const sCarried& c : effects)
            if (c.carrier != &owner) {
                drawn.push_back(objectDrawAlone(c.carrier));
                AddLayers(layers, drawn.back(), effectsOf(*c.carrier), effects, false);
            }
        const float share = hiddenShare(layers, state.seen);
        if (state.seen == 0) {
            state.unseen = true;
            std::printf("note: %s: nothing of its own is seen; not judged\n", what.c_str());
            return;
        }
        state.shares.push_back(share);
    }

    cScanPace pace;
    std::map<FxManager::cSimplePyro*, int> firstSeen;
    std::map<std::string, sState> states;
};

} // namespace lastingEffects
