// One property table of the registry: records in reading order, found by path or name.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

template <class Record> class cResTable {
public:
    // With a path: the first record of a path wins, and a name follows the last record that
    // named it. Without a path: the first record of a name wins.
    void Add(const std::string& path, const std::string& name, Record record)
    {
        if (!path.empty()) {
            auto [it, added] = m_byPath.emplace(path, static_cast<int>(m_records.size()));
            if (added)
                m_records.push_back(std::move(record));
            if (!name.empty())
                m_byName[name] = it->second;
            return;
        }
        if (m_byName.emplace(name, static_cast<int>(m_records.size())).second)
            m_records.push_back(std::move(record));
    }

    const Record* Find(const char* text) const
    {
        if (!text)
            return nullptr;
        auto it = m_byPath.find(text);
        if (it == m_byPath.end()) {
            it = m_byName.find(text);
            if (it == m_byName.end())
                return nullptr;
        }
        return &m_records[static_cast<size_t>(it->second)];
    }

    int Count() const { return static_cast<int>(m_records.size()); }

private:
    std::deque<Record> m_records; // a deque keeps handed-out records in place
    std::unordered_map<std::string, int> m_byPath;
    std::unordered_map<std::string, int> m_byName;
};
