// Keys and sections of an INI file.
#include "engine/config/gIni.h"

#include "engine/base/logMessage.h"

namespace {

// A parsed text counts up to its first zero character, as a C string would.
template <class View>
View keyUpToZero(View text)
{
    const size_t zero = text.find(typename View::value_type(0));
    return zero == View::npos ? text : text.substr(0, zero);
}

} // namespace

gIniKey::gIniKey(const char* name, const char* value) : m_name(name ? name : ""), m_value(value)
{
    WarnWhenEmpty(false);
}

gIniKey::gIniKey(const char* name, const char16_t* value) : m_name(name ? name : ""), m_valueW(value)
{
    WarnWhenEmpty(true);
}

gIniKey::gIniKey(std::string_view name, std::string_view value) : m_name(keyUpToZero(name))
{
    value = keyUpToZero(value);
    m_value = gString(value.data(), static_cast<int>(value.size()));
    WarnWhenEmpty(false);
}

gIniKey::gIniKey(std::string_view name, std::u16string_view value) : m_name(keyUpToZero(name))
{
    value = keyUpToZero(value);
    m_valueW = gWString(value.data(), static_cast<int>(value.size()));
    WarnWhenEmpty(true);
}

gIniKey::gIniKey(const gIniKey& other)
    : m_name(other.m_name), m_valueW(other.m_valueW), m_value(other.m_value)
{
}

// Only the form the constructor has just filled is tested. The other one is still empty then and
// is made later by GetValue or GetValueW.
void gIniKey::WarnWhenEmpty(bool wide) const
{
    if (wide && m_valueW.IsEmpty())
        logMessage(4, "Warning (gIniKey): Key wihout a value (Brask)!\n");
    else if (!wide && m_value.IsEmpty())
        logMessage(4, "(gIniKey): Key wihout a value (%s)!\n", m_name.c_str());
}

const char* gIniKey::GetValue()
{
    // An empty m_value stands for "not converted yet", so no flag is kept. A key without a value
    // simply tries the conversion again on each call.
    if (m_value.IsEmpty())
        m_value.AssignWide(m_valueW);
    return m_value.c_str();
}

const char16_t* gIniKey::GetValueW()
{
    if (m_valueW.IsEmpty())
        m_valueW.AssignUtf8(m_value);
    return m_valueW.c_str();
}

void gIniKey::Write(std::string& out)
{
    out += m_name;
    out += '=';
    out += GetValue();
    out += "\r\n";
}

// Both forms are taken even when one is empty. Keeping the old m_value beside a new m_valueW would
// make GetValue return the previous text.
void gIniKey::Assign(const gIniKey& other)
{
    m_name = other.m_name;
    m_valueW = other.m_valueW;
    m_value = other.m_value;
}

void gIniSection::Write(std::string& out)
{
    out += '[';
    out += m_name.c_str();
    out += "]\r\n";
    for (gIniKey& key : m_keys)
        key.Write(out);
}

// Needs a table that is not empty, has a power-of-two size and holds at least one empty slot,
// which ends the search for a missing name. With 16 slots the mask is 15, so hash 0x2F starts at
// slot 15 and goes on at slot 0.
size_t gIniSection::Slot(std::string_view name, uint32_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const sSlot& slot = m_slots[i];
        if (slot.position == 0 ||
            (slot.hash == hash &&
             iniNameEqual()(name, m_keys[slot.position - 1].GetName())))
            return i;
    }
}

gIniKey* gIniSection::FindKey(std::string_view name) const
{
    if (m_slots.empty())
        return nullptr;
    const sSlot& slot = m_slots[Slot(name, static_cast<uint32_t>(iniNameHash()(name)))];
    return slot.position ? KeyAt(static_cast<int>(slot.position - 1)) : nullptr;
}

void gIniSection::Append(uint32_t hash)
{
    // The new key is already counted here. The first key makes 16 slots, the eighth still fits (16
    // > 16 is false) and the ninth doubles them to 32.
    if (2 * m_keys.size() > m_slots.size()) {
        std::vector<sSlot> old(m_slots.size() < 8 ? 16 : 2 * m_slots.size(), sSlot{0, 0});
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        // The stored hashes are enough to place the old entries again: their names already differ,
        // so only an empty slot is looked for.
        for (const sSlot& slot : old) {
            if (slot.position == 0)
                continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].position != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }
    // The slot is looked up after any growth, as the mask may have changed. The key count equals
    // the new key's index + 1, the form in which positions are stored.
    m_slots[Slot(m_keys.back().GetName(), hash)] = {hash, static_cast<uint32_t>(m_keys.size())};
}

void gIniSection::SetKey(gIniKey* key)
{
    if (!key)
        return;
    // An existing key keeps its place in m_keys, so the file order and pointers to it hold. Its
    // hash also stays right, since the new name differs at most in letter case.
    if (gIniKey* existing = FindKey(key->GetName())) {
        existing->Assign(*key);
    } else {
        m_keys.push_back(*key);
        Append(static_cast<uint32_t>(iniNameHash()(key->GetName())));
    }
    delete key;
}

template <class View>
void gIniSection::SetParsed(std::string_view name, View value)
{
    name = keyUpToZero(name);
    const uint32_t hash = static_cast<uint32_t>(iniNameHash()(name));
    // Slot cannot search an empty table, so 0 stands in and the next test ignores it.
    const size_t slot = m_slots.empty() ? 0 : Slot(name, hash);
    if (!m_slots.empty() && m_slots[slot].position != 0) {
        // Going through a temporary gIniKey cuts the value at its first zero character and gives
        // the empty-value warning, just as for a new key.
        m_keys[m_slots[slot].position - 1].Assign(gIniKey(name, value));
        return;
    }
    m_keys.emplace_back(name, value);
    Append(hash);
}

void gIniSection::SetKey(std::string_view name, std::string_view value)
{
    SetParsed(name, value);
}

void gIniSection::SetKey(std::string_view name, std::u16string_view value)
{
    SetParsed(name, value);
}
