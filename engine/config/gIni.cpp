// The file object: construction, sections and their order.
#include "engine/config/gIni.h"

#include <cstring>

namespace {

const char* sectionName(const char* name)
{
    return name && name[0] ? name : kIniDefaultSection;
}

} // namespace

gINI::gINI(const char* fileName) : m_fileName(fileName)
{
    Load();
}

gINI::~gINI() = default;

gIniSection* gINI::FindSection(const char* name) const
{
    const auto it = m_sections.find(std::string_view(sectionName(name)));
    return it == m_sections.end() ? nullptr : it->second.get();
}

gIniSection* gINI::AddSection(const char* name)
{
    if (gIniSection* section = FindSection(name))
        return section;
    const char* text = sectionName(name);
    auto section = std::make_unique<gIniSection>(text);
    gIniSection* added = section.get();
    // The map owns the section and m_order holds only its bare pointer, so both must gain and lose
    // a section together. The pointer stays good as the map grows, since the section is a separate
    // heap object.
    m_sections.emplace(text, std::move(section));
    m_order.push_back(added);
    return added;
}

void gINI::RemoveSection(const char* name)
{
    const auto it = m_sections.find(std::string_view(sectionName(name)));
    if (it != m_sections.end()) {
        // The pointer leaves m_order first, because erasing the map entry destroys the section and
        // ends the use of it.
        std::erase(m_order, it->second.get());
        m_sections.erase(it);
    }
    m_dirty = true;
}

int gINI::ListSections(char* buffer, int size) const
{
    if (!buffer || size < 1)
        return 0;
    int used = 0;
    for (const gIniSection* section : m_order) {
        const int n = static_cast<int>(std::strlen(section->GetName())) + 1;
        // With sections "a" and "bc" and size 6, 2 + 3 + 1 just fits. Size 5 stops after "a" and
        // returns 3.
        if (used + n + 1 > size)   // keep room for the final zero byte
            break;
        std::memcpy(buffer + used, section->GetName(), static_cast<size_t>(n));
        used += n;
    }
    buffer[used] = 0;
    return used + 1;
}
