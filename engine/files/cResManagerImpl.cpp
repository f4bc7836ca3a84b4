// Reading "data/resources.xml" into the five property tables.
#include "engine/files/cResManagerImpl.h"

#include "engine/base/memAlloc.h"
#include "engine/files/cFileManager.h"
#include "engine/files/filePath.h"

#include <pugixml.hpp>

#include <string>

namespace {

using pugi::xml_node;

// The result serves as a table key, and lookups compare exactly: "gfx/hero.png" is stored as
// "gfx\hero.png" and must be asked for in that form, with its letter case kept. A missing
// attribute gives an empty path, which sends Add down its name-only branch.
std::string pathOf(const xml_node& record)
{
    return fsToBackslashes(record.attribute("path").as_string()).c_str();
}

std::string nameOf(const xml_node& record)
{
    return record.attribute("name").as_string();
}

// A missing attribute reads as 0, pugixml's default.
float floatOf(const xml_node& record, const char* name)
{
    return record.attribute(name).as_float();
}

// Calls add for every element child of node (text between elements is not a record).
template <class Add> void forEachElement(const xml_node& node, Add add)
{
    for (xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            add(child);
}

} // namespace

cResManager* cResManager::Instance()
{
    return cSingleton<cResManager>::Instance<cResManagerImpl>();
}

void cResManagerImpl::Load()
{
    void* bytes = nullptr;
    const int size = cFileManager::Instance()->ReadWholeFile("data/resources.xml", &bytes);
    if (size <= 0)
        return;
    LoadFromMemory(bytes, static_cast<size_t>(size));
    // pugixml's load_buffer parses a copy of its own, and the document is gone once LoadFromMemory
    // returns, so the buffer can be released here whether or not parsing succeeded.
    memFree(bytes);
}

bool cResManagerImpl::LoadFromMemory(const void* xml, size_t size)
{
    pugi::xml_document document;
    // A parse error returns before the first Add, so the tables keep what they had.
    if (!xml || !document.load_buffer(xml, size))
        return false;
    const xml_node root = document.child("properties");
    // A missing section gives a null node, over which the loop runs zero times, so a document may
    // leave out any of the five sections.
    forEachElement(root.child("sprites_properties"), [&](const xml_node& r) {
        sSpriteProperties record{pathOf(r).c_str(),
                                 r.attribute("quality").as_int(),
                                 r.attribute("localized").as_bool(),
                                 r.attribute("anim").as_bool(),
                                 r.attribute("frames").as_int(),
                                 r.attribute("time").as_int()};
        // The keys are read from the node again, not from record, which is moved from in this same
        // call.
        m_sprites.Add(pathOf(r), nameOf(r), std::move(record));
    });
    forEachElement(root.child("fonts_properties"), [&](const xml_node& r) {
        sFontProperties record{pathOf(r).c_str(), r.attribute("quality").as_int(),
                               r.attribute("localized").as_bool()};
        m_fonts.Add(pathOf(r), nameOf(r), std::move(record));
    });
    forEachElement(root.child("sounds_properties"), [&](const xml_node& r) {
        sSoundProperties record{pathOf(r).c_str(),
                                floatOf(r, "minVol"),
                                floatOf(r, "maxVol"),
                                floatOf(r, "minFrq"),
                                floatOf(r, "maxFrq"),
                                floatOf(r, "pan"),
                                r.attribute("once").as_bool()};
        m_sounds.Add(pathOf(r), nameOf(r), std::move(record));
    });
    forEachElement(root.child("events_properties"), [&](const xml_node& r) {
        sEventProperties record{nameOf(r).c_str(), {}};
        // Every element child counts as a sound, whatever its tag.
        forEachElement(r, [&](const xml_node& sound) {
            record.sounds.emplace_back(sound.attribute("name").as_string());
        });
        // Events have no path: the empty string makes Add key them by name, so a second event of
        // the same name is dropped together with its sounds.
        m_events.Add(std::string(), nameOf(r), std::move(record));
    });
    forEachElement(root.child("music_properties"), [&](const xml_node& r) {
        sMusicProperties record{pathOf(r).c_str(), floatOf(r, "minVol"), floatOf(r, "maxVol")};
        m_music.Add(pathOf(r), nameOf(r), std::move(record));
    });
    return true;
}
