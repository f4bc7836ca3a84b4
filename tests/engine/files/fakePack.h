// An in-memory stand-in for the resource pack: entries by relative name ("\" separators,
// lower case); an entry may claim a larger size than its bytes (a read that stops short).
#pragma once

#include "engine/files/cBaseReader.h"
#include "engine/files/cFileBase.h"

#include <map>
#include <string>

// One open entry. It holds its own copy of the bytes and its own position, so entries open at once
// do not move each other and stay readable without the pack.
class FakePackEntry : public cFileBaseImpl {
public:
    FakePackEntry(std::string bytes, int claimedSize) : m_bytes(std::move(bytes)), m_size(claimedSize) {}
    bool Close() override { return true; }
    int Read(void* buffer, int count) override
    {
        // A read is cut to the bytes really held, not to the claimed size: with 4 bytes held and
        // 10 claimed, asking for 10 gives 4, and asking again gives 0.
        const int left = static_cast<int>(m_bytes.size()) - m_position;
        const int n = count < left ? count : (left > 0 ? left : 0);
        m_bytes.copy(static_cast<char*>(buffer), static_cast<size_t>(n), static_cast<size_t>(m_position));
        m_position += n;
        return n;
    }
    int Write(const void*, int) override { return 0; }
    int GetSize() override { return m_size; }
    bool Seek(int position) override { m_position = position; return true; }
    int Tell() override { return m_position; }
    // The end is judged by the claimed size, so an entry that stops at 4 of 10 claimed bytes still
    // reports false.
    bool IsEof() override { return m_position >= m_size; }
    void Flush() override {}

private:
    std::string m_bytes;
    int m_size;
    int m_position = 0;
};

class FakePack : public cBaseReader {
public:
    // A negative claimedSize stands for the real byte count. Adding a name again replaces its
    // entry.
    void Add(const std::string& name, const std::string& bytes, int claimedSize = -1)
    {
        m_entries[name] = {bytes, claimedSize < 0 ? static_cast<int>(bytes.size()) : claimedSize};
    }
    // Names are compared exactly, so callers must pass the form used in Add.
    bool Exists(const char* path) override { return m_entries.count(path) != 0; }
    int GetSize(const char* path) override
    {
        const auto it = m_entries.find(path);
        return it == m_entries.end() ? 0 : it->second.second;
    }
    // The mode is ignored. Each successful call returns a new stream, which the caller has to
    // release.
    cFileBase* Open(const char* path, int) override
    {
        const auto it = m_entries.find(path);
        return it == m_entries.end() ? nullptr : new FakePackEntry(it->second.first, it->second.second);
    }
    bool Delete(const char*) override { return false; }

private:
    std::map<std::string, std::pair<std::string, int>> m_entries;
};
