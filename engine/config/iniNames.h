// Name matching for INI sections, keys and cached file names: ASCII letters A-Z match
// a-z, every other byte matches only itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

inline char iniFoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

struct iniNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const
    {
        size_t hash = 14695981039346656037ull;   // FNV-1a over the folded bytes
        for (char c : name) {
            hash ^= static_cast<unsigned char>(iniFoldCase(c));
            hash *= 1099511628211ull;
        }
        return hash;
    }
};

struct iniNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (iniFoldCase(a[i]) != iniFoldCase(b[i]))
                return false;
        return true;
    }
};

template <class T>
using iniNameMap = std::unordered_map<std::string, T, iniNameHash, iniNameEqual>;
