// Keys and sections of an INI file.
#include "engine/config/gIni.h"

#include "engine/base/logMessage.h"

gIniKey::gIniKey(const char* name, const char* value) : m_name(name), m_value(value)
{
    if (m_value.IsEmpty())
        logMessage(4, "(gIniKey): Key wihout a value (%s)!\n", m_name.c_str());
}

gIniKey::gIniKey(const char* name, const char16_t* value) : m_name(name), m_valueW(value)
{
    if (m_valueW.IsEmpty())
        logMessage(4, "Warning (gIniKey): Key wihout a value (Brask)!\n");
}

gIniKey::gIniKey(const gIniKey& other)
    : m_name(other.m_name), m_valueW(other.m_valueW), m_value(other.m_value)
{
}

const char* gIniKey::GetValue()
{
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
    out += m_name.c_str();
    out += '=';
    out += GetValue();
    out += "\r\n";
}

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
    for (const std::unique_ptr<gIniKey>& key : m_keys)
        key->Write(out);
}

gIniKey* gIniSection::FindKey(std::string_view name) const
{
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : it->second;
}

void gIniSection::SetKey(gIniKey* key)
{
    if (!key)
        return;
    if (gIniKey* existing = FindKey(key->GetName())) {
        existing->Assign(*key);
        delete key;
        return;
    }
    m_keys.emplace_back(key);
    m_index.emplace(key->GetName(), key);
}
