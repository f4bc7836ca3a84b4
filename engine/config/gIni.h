// One INI file in memory: gINI owns its sections (gIniSection) in creation order, each
// section its keys (gIniKey) in first-insertion order. Section and key names match
// without regard to ASCII letter case and keep the case they were created or last set
// with. Keys before the first header, and a null or empty section name, mean the
// section "braskengine_default_section".
//
// Reading: a UTF-16 LE or UTF-8 byte-order mark picks the encoding; unmarked text is UTF-8
// when well-formed, else code page 1251 (and logs a level-1 performance warning). Lines:
// "key value", "key=value", "key = value" alike; ";" first on a line is a comment;
// "[name]" opens or continues a section. A header with a blank or "=" inside its
// brackets, or nothing between them, stops the parse with a message box.
// Writing: always UTF-8 with a byte-order mark, "[name]" and "key=value", CR LF endings.
// A damaged file (its parse stopped; for a per-user file also stray text: keys outside any
// section or a zero byte, which this writer never makes) is copied to "<file>.damaged" by its
// first save, which logs one line and then writes what was read: nothing is lost unseen.
#pragma once

#include "engine/base/gString.h"
#include "engine/config/iniNames.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kIniDefaultSection = "braskengine_default_section";

class gIniKey {
public:
    gIniKey(const char* name, const char* value);       // empty value: level-4 warning
    gIniKey(const char* name, const char16_t* value);   // empty value: level-4 warning
    // A parsed line's name (UTF-8) and value, each up to its first zero character.
    gIniKey(std::string_view name, std::string_view value);
    gIniKey(std::string_view name, std::u16string_view value);
    gIniKey(const gIniKey& other);
    virtual ~gIniKey() = default;

    virtual const char* GetName() const { return m_name.c_str(); }
    virtual const char* GetValue();              // UTF-8 form, made from the wide one on demand
    virtual const char16_t* GetValueW();         // UTF-16 form, made from the UTF-8 one on demand
    virtual void Write(std::string& out);        // appends name "=" value CR LF

    void Assign(const gIniKey& other);           // takes the name and both value forms

private:
    void WarnWhenEmpty(bool wide) const;

    std::string m_name; // short names are held without an allocation
    gWString m_valueW;
    gString m_value;
};

class gIniSection {
public:
    explicit gIniSection(const char* name) : m_name(name) {}
    gIniSection(const gIniSection&) = delete;
    gIniSection& operator=(const gIniSection&) = delete;
    virtual ~gIniSection() = default;

    virtual const char* GetName() const { return m_name.c_str(); }
    virtual void Write(std::string& out);        // "[" name "]" CR LF, then every key line

    gIniKey* FindKey(std::string_view name) const;   // null when missing
    // Takes ownership of key: an existing key of that name takes its name and values,
    // otherwise the key is appended; key is deleted either way.
    void SetKey(gIniKey* key);
    // The same for a parsed line, made in place (name and value as gIniKey takes them).
    void SetKey(std::string_view name, std::string_view value);
    void SetKey(std::string_view name, std::u16string_view value);

    int KeyCount() const { return static_cast<int>(m_keys.size()); }
    gIniKey* KeyAt(int index) const { return const_cast<gIniKey*>(&m_keys[static_cast<size_t>(index)]); }

private:
    struct sSlot {
        uint32_t hash;     // the name's hash, low half
        uint32_t position; // the key's place in m_keys + 1; 0: empty
    };
    // The slot that holds name, or the empty one where it would go.
    size_t Slot(std::string_view name, uint32_t hash) const;
    template <class View> void SetParsed(std::string_view name, View value);
    void Append(uint32_t hash);  // indexes the key just appended to m_keys

    gString m_name;
    std::deque<gIniKey> m_keys;  // in first-insertion order; keys never move
    std::vector<sSlot> m_slots;  // open-addressed index of m_keys, at most half full
};

class gINI {
public:
    explicit gINI(const char* fileName);         // stores the name and loads the file
    gINI(const gINI&) = delete;
    gINI& operator=(const gINI&) = delete;
    ~gINI();

    // Reads the whole file through the file layer; a missing or empty file logs
    // "Cannot load ini from file (%s)" and a line end at level 0 and leaves the object empty.
    void Load();
    // Decodes bytes (byte-order mark, UTF-8 check, code page 1251) and parses them.
    void LoadFromMemory(const char* bytes, int size);
    void ParseBraskBuffer(const char* text, int length);
    void ParseBraskBuffer(const char16_t* text, int length);

    gIniSection* FindSection(const char* name) const;   // null or empty: the default section
    gIniSection* AddSection(const char* name);           // the section of that name, made when missing
    void RemoveSection(const char* name);                // deletes it with its keys; marks dirty
    // Every section name in order, each followed by a zero byte, then one more zero byte;
    // names that do not fit in size are left out. Bytes written (0 when size < 1).
    int ListSections(char* buffer, int size) const;
    // Writes the file when dirty or forced; bytes written, 0 when nothing was written (not
    // dirty, the damaged copy or the write failed). The bytes go to "<file>.tmp", are synced
    // to the disk and the temporary file is renamed over the file, so the file on disk is
    // always whole, old or new; a failed step keeps the old file and the dirty flag, and is
    // logged with the file and the reason (logError).
    int Save(bool force);

    const char* GetFileName() const { return m_fileName.c_str(); }
    bool IsDirty() const { return m_dirty; }
    void SetDirty() { m_dirty = true; }
    bool IsLoadComplete() const { return !m_loadStopped; }   // false after an invalid header
    // Keys before the first header or a zero byte were read: a per-user file never holds them.
    bool HasStrayText() const { return m_strayText; }
    // A per-user file: stray text makes it damaged too (iniMarkUserFile).
    void SetUserFile() { m_userFile = true; }
    // Until the first save has kept the damaged copy.
    bool IsDamaged() const { return m_loadStopped || (m_userFile && m_strayText); }
    int SectionCount() const { return static_cast<int>(m_order.size()); }
    gIniSection* SectionAt(int index) const { return m_order[static_cast<size_t>(index)]; }

private:
    template <class Char> void Parse(const Char* text, int length);
    bool AcceptHeader(const std::string& header, gIniSection*& current);
    // The file as it is on the disk to the first free of "<file>.damaged", ".damaged.1" to
    // ".damaged.4" (all taken: the oldest dropped), unless one of them holds its bytes; logged
    // with the copy's name; the damage then counts as mended. False (logged) when the copy
    // cannot be written: the file must not be replaced.
    bool KeepDamagedCopy();

    gString m_fileName;
    iniNameMap<std::unique_ptr<gIniSection>> m_sections;
    std::vector<gIniSection*> m_order;
    std::string m_badHeader;   // the header that stopped the parse
    bool m_dirty = false;
    bool m_loadStopped = false;
    bool m_strayText = false;
    bool m_userFile = false;
};

// Writes bytes to "<path>.tmp", syncs it and renames it over path: the file on the disk is
// the old one or the new one, whole. False with failure set to the step and the system's
// reason ("a short write of p.ini.tmp (No space left on device)"); the temporary file is gone.
bool iniWriteWhole(const char* path, const std::string& bytes, std::string& failure);

// Splits the next line of text (count characters left) into key and value (views into
// text, empty for blank lines, comments and a line beginning with "="); returns the
// characters consumed, line breaks included.
int iniReadLine(const char* text, int count, std::string_view& key, std::string_view& value);
int iniReadLine(const char16_t* text, int count, std::u16string_view& key,
                std::u16string_view& value);
