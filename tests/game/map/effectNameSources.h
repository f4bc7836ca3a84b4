// Where the code asks for a particle effect, read from the source tree: every call that hands an
// effect its name, and what that name is.
//   - A call family is a function or constructor whose argument at an index is an effect's name.
//     The family FxManager::cSimplePyro (every effect is one) starts the search; a function that
//     passes its own parameter on to a family is a family too (cMap::SpawnEffect, the effect
//     objects' SetEffect ...), found as the search follows the names.
//   - A name is followed through string literals, both ends of a choice (?:), constants and
//     tables, local variables and members (what is assigned to them in the function, else in the
//     class's files), functions (what they return), fields of a table's rows, and a key of the
//     INI functions (the name is then read from the data: the key is reported).
//   - What cannot be followed is reported with its place, so that a new way of asking is seen.
//   - A call's lifetime (TimedCalls) is followed the same way to the whole numbers it can be:
//     literals, constants, and what a function or its class's code assigns to a variable or a
//     member (a member's initial value in its class only when the class's code assigns it
//     nowhere). A value set as the game runs (arithmetic, a call, another object's member such
//     as an event's parameter) is not followed: play holds it (the campaign's watch of the
//     effects the map spawns).
//   - A name is read where the code declares it: in the function, in the class's files, else a
//     constant (const or constexpr) anywhere, never a namesake member of another class.
// Comments are blanked before the search; the text keeps its length and lines.
#pragma once

#include "support/tempWorkFolder.h"

#include <algorithm>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace effectSources {

// What a name was followed to.
struct sSource {
    enum Kind { Name, Key, Param, Unknown } kind;
    std::string text; // the name, the key, the family's function or what was not followed
    int index = 0;    // Param: the parameter's index
    bool operator<(const sSource& o) const
    {
        return std::tie(kind, text, index) < std::tie(o.kind, o.text, o.index);
    }
};

struct sFile {
    std::string path; // relative to the source root
    std::string text; // comments blanked
};

inline bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

inline std::string trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

// The index after a string or character literal that starts at i.
inline size_t skipLiteral(const std::string& t, size_t i)
{
    const char quote = t[i++];
    while (i < t.size() && t[i] != quote)
        i += t[i] == '\\' ? 2 : 1;
    return i + 1;
}

// Comments turned into blanks (line ends kept); literals stay.
inline std::string blankComments(std::string t)
{
    for (size_t i = 0; i < t.size();) {
        if (t[i] == '"' || t[i] == '\'') {
            i = skipLiteral(t, i);
        } else if (t.compare(i, 2, "//") == 0) {
            while (i < t.size() && t[i] != '\n')
                t[i++] = ' ';
        } else if (t.compare(i, 2, "/*") == 0) {
            const size_t end = std::min(t.size(), t.find("*/", i + 2) + 2);
            for (; i < end; ++i)
                if (t[i] != '\n')
                    t[i] = ' ';
        } else {
            ++i;
        }
    }
    return t;
}

// Walks t from i over the characters outside literals, each with the bracket depth once it is
// counted, while visit(i, c, depth) names the next step (characters on; 0 stops); returns where
// the walk stopped, or the text's end.
template <class Visit>
size_t walkBrackets(const std::string& t, size_t i, Visit visit)
{
    int depth = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '"' || c == '\'') {
            i = skipLiteral(t, i);
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        const size_t step = visit(i, c, depth);
        if (step == 0)
            return i;
        i += step;
    }
    return t.size();
}

inline bool isClosingBracket(char c)
{
    return c == ')' || c == ']' || c == '}';
}

// The index after the bracket that closes the one at open (or the text's end).
inline size_t closing(const std::string& t, size_t open)
{
    const size_t end = walkBrackets(t, open, [](size_t, char c, int depth) -> size_t {
        return isClosingBracket(c) && depth == 0 ? 0 : 1;
    });
    return std::min(end + 1, t.size());
}

// The parts of a list split at its top-level commas, trimmed.
inline std::vector<std::string> splitTop(const std::string& s)
{
    std::vector<std::string> parts;
    size_t from = 0;
    walkBrackets(s, 0, [&](size_t i, char c, int depth) -> size_t {
        if (c == ',' && depth == 0) {
            parts.push_back(trim(s.substr(from, i - from)));
            from = i + 1;
        }
        return 1;
    });
    parts.push_back(trim(s.substr(from)));
    return parts;
}

// The end of an expression that starts at i: a top-level ";" or "," or a bracket it did not open.
inline size_t expressionEnd(const std::string& t, size_t i)
{
    return walkBrackets(t, i, [](size_t, char c, int depth) -> size_t {
        const bool ends = isClosingBracket(c) ? depth < 0 : (c == ';' || c == ',') && depth == 0;
        return ends ? 0 : 1;
    });
}

// Places of the word (whole identifier) in the text.
inline std::vector<size_t> wordPlaces(const std::string& t, const std::string& word)
{
    std::vector<size_t> places;
    for (size_t at = t.find(word); at != std::string::npos; at = t.find(word, at + 1)) {
        const bool before = at > 0 && isWordChar(t[at - 1]);
        const bool after = at + word.size() < t.size() && isWordChar(t[at + word.size()]);
        if (!before && !after)
            places.push_back(at);
    }
    return places;
}

inline size_t skipSpace(const std::string& t, size_t i)
{
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i])))
        ++i;
    return i;
}

// The "{" of an initializer "= {" that starts at i (spaces skipped), or npos.
inline size_t initializerBrace(const std::string& t, size_t i)
{
    i = skipSpace(t, i);
    if (i >= t.size() || t[i] != '=')
        return std::string::npos;
    i = skipSpace(t, i + 1);
    return i < t.size() && t[i] == '{' ? i : std::string::npos;
}

// The identifiers of a text, in order.
inline std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        if (isWordChar(s[i]) && !std::isdigit(static_cast<unsigned char>(s[i]))) {
            size_t j = i;
            while (j < s.size() && isWordChar(s[j]))
                ++j;
            out.push_back(s.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

inline bool isStringLiteral(const std::string& e)
{
    return e.size() >= 2 && e.front() == '"' && skipLiteral(e, 0) == e.size();
}

inline bool isIntegerLiteral(const std::string& e)
{
    const size_t digits = e.size() > 1 && e.front() == '-' ? 1 : 0;
    return e.size() > digits &&
           std::all_of(e.begin() + static_cast<long>(digits), e.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The expression without a trailing ".c_str()" and without brackets around it all.
inline std::string stripped(std::string e)
{
    e = trim(e);
    for (std::string before; before != e;) {
        before = e;
        if (e.size() > 8 && e.compare(e.size() - 8, 8, ".c_str()") == 0)
            e = trim(e.substr(0, e.size() - 8));
        if (!e.empty() && e.front() == '(' && closing(e, 0) == e.size())
            e = trim(e.substr(1, e.size() - 2));
    }
    return e;
}

// A parameter's declaration rather than an argument: "const char* name", "int32_t layer".
inline bool looksLikeDeclaration(const std::string& arg)
{
    if (arg.rfind("const ", 0) == 0 || arg.rfind("char", 0) == 0)
        return true;
    for (char c : arg)
        if (!isWordChar(c) && c != ':' && c != '<' && c != '>' && c != '*' && c != '&' &&
            !std::isspace(static_cast<unsigned char>(c)))
            return false;
    return words(arg).size() >= 2;
}

// Every .cpp and .h under the folders of root, comments blanked, in the order of their paths.
inline std::vector<sFile> readSources(const std::filesystem::path& root,
                                      std::initializer_list<const char*> folders)
{
    namespace fs = std::filesystem;
    std::vector<sFile> files;
    for (const char* folder : folders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                files.push_back({fs::relative(entry.path(), root).generic_string(),
                                 blankComments(readFileBytes(entry.path()))});
        }
    std::sort(files.begin(), files.end(),
              [](const sFile& a, const sFile& b) { return a.path < b.path; });
    return files;
}

class cEffectSources {
public:
    // Reads every .cpp and .h under the folders of root.
    cEffectSources(const std::filesystem::path& root, std::initializer_list<const char*> folders)
        : m_files(readSources(root, folders))
    {
    }

    // Every place a family call hands an effect its name, and what that name is, from the
    // family (function, argument index) on; the families found on the way are followed too.
    // Each source is noted once, with the first place that asked for it.
    std::map<sSource, std::string> Follow(const std::string& function, int index)
    {
        std::map<sSource, std::string> found;
        std::vector<std::pair<std::string, int>> families{{function, index}};
        std::set<std::pair<std::string, int>> done;
        while (!families.empty()) {
            const std::pair<std::string, int> family = families.back();
            families.pop_back();
            if (!done.insert(family).second)
                continue;
            ForCalls(family.first, family.second,
                     [&](size_t f, size_t at, const std::vector<std::string>& args) {
                         const std::string where = Place(f, at);
                         for (const sSource& source :
                              Resolve(args[static_cast<size_t>(family.second)], f, at, 0)) {
                             if (source.kind == sSource::Param)
                                 families.push_back({source.text, source.index});
                             found.emplace(source, where);
                         }
                     });
        }
        return found;
    }

    // A call that hands an effect its name and its lifetime (ms; 0 or less: none).
    struct sTimedCall {
        std::string where;
        std::set<sSource> names;          // what its name is, as Follow finds it
        std::set<long> lifetimes;         // the whole numbers its lifetime can be
        bool workedOut = false;           // its lifetime can also be a value the code works out
        std::set<std::string> unfollowed; // lifetimes the search cannot follow
    };

    // Every call of the function, with its name and its lifetime (the arguments at those
    // indices), in the order of the files and of the places in them.
    std::vector<sTimedCall> TimedCalls(const std::string& function, int nameIndex,
                                       int lifetimeIndex)
    {
        std::vector<sTimedCall> calls;
        ForCalls(function, std::max(nameIndex, lifetimeIndex),
                 [&](size_t f, size_t at, const std::vector<std::string>& args) {
                     sTimedCall call;
                     call.where = Place(f, at);
                     m_calledFunctions.clear(); // each call's names in full
                     call.names = Resolve(args[static_cast<size_t>(nameIndex)], f, at, 0);
                     Lifetime(args[static_cast<size_t>(lifetimeIndex)], f, at, 0, call);
                     calls.push_back(std::move(call));
                 });
        return calls;
    }

    std::string Place(size_t file, size_t at) const
    {
        const std::string& t = m_files[file].text;
        return m_files[file].path + ":" +
               std::to_string(1 + std::count(t.begin(), t.begin() + static_cast<long>(at), '\n'));
    }

private:
    using tSources = std::set<sSource>;

    // Each call of the function (not its definitions) with an argument at index (not a
    // parameter's declaration): visit(file, place, arguments).
    template <class Visit> void ForCalls(const std::string& function, int index, Visit visit)
    {
        for (size_t f = 0; f < m_files.size(); ++f) {
            const std::string& t = m_files[f].text;
            for (size_t at : wordPlaces(t, function)) {
                const size_t open = skipSpace(t, at + function.size());
                if (open >= t.size() || t[open] != '(' || (at > 0 && t[at - 1] == '~'))
                    continue;
                if (at >= 2 && t.compare(at - 2, 2, "::") == 0 && at >= function.size() + 2 &&
                    t.compare(at - 2 - function.size(), function.size(), function) == 0)
                    continue; // a constructor's own definition
                const std::vector<std::string> args =
                    splitTop(t.substr(open + 1, closing(t, open) - open - 2));
                if (static_cast<int>(args.size()) <= index)
                    continue;
                const std::string& arg = args[static_cast<size_t>(index)];
                if (arg.empty() || looksLikeDeclaration(arg))
                    continue;
                visit(f, at, args);
            }
        }
    }

    // The whole numbers a lifetime can be, into the call.
    void Lifetime(const std::string& expression, size_t f, size_t at, int depth, sTimedCall& call)
    {
        const std::string e = stripped(expression);
        if (isIntegerLiteral(e)) {
            call.lifetimes.insert(std::stol(e));
            return;
        }
        const std::vector<std::string> parts = words(e);
        const bool variable =
            !parts.empty() && e.find('(') == std::string::npos &&
            std::all_of(e.begin(), e.end(), [](char c) {
                return isWordChar(c) || c == '.' || c == '-' || c == '>' || c == ':';
            });
        const bool anotherObjectsMember =
            (e.find('.') != std::string::npos || e.find("->") != std::string::npos) &&
            parts.front() != "this";
        if (!variable || anotherObjectsMember) {
            // Arithmetic, a call, another object's member (an event's parameter): set as the
            // game runs.
            call.workedOut = true;
            return;
        }
        const std::string& name = parts.back();
        const std::string& t = m_files[f].text;
        std::string function;
        int index = -1;
        if (depth > 10 || ParameterOf(t, at, name, function, index)) {
            call.unfollowed.insert(e);
            return;
        }
        const auto take = [&](const std::string& value, size_t g, size_t place) {
            Lifetime(value, g, place, depth + 1, call);
        };
        size_t bodyStart = 0, bodyEnd = t.size();
        FunctionAround(t, at, bodyStart, bodyEnd);
        if (ForAssigned(name, f, bodyStart, bodyEnd, false, isIntegerLiteral, take))
            return;
        // A member: what the class's code assigns, else its initial value in the class.
        const std::string stem = Stem(m_files[f].path);
        for (const char* ext : {".cpp", ".h"}) {
            bool found = false;
            for (size_t g = 0; g < m_files.size(); ++g) {
                const std::string& path = m_files[g].path;
                if (Stem(path) == stem && path.size() > std::strlen(ext) &&
                    path.compare(path.size() - std::strlen(ext), std::strlen(ext), ext) == 0)
                    found |= ForAssigned(name, g, 0, m_files[g].text.size(), false,
                                         isIntegerLiteral, take);
            }
            if (found)
                return;
        }
        bool found = false;
        for (size_t g = 0; g < m_files.size(); ++g)
            found |= ForAssigned(name, g, 0, m_files[g].text.size(), true, isIntegerLiteral, take);
        if (!found)
            call.unfollowed.insert(e);
    }

    tSources Resolve(std::string e, size_t f, size_t at, int depth)
    {
        e = stripped(e);
        if (depth > 10)
            return {{sSource::Unknown, e}};
        if (isStringLiteral(e))
            return e.size() > 2 ? tSources{{sSource::Name, e.substr(1, e.size() - 2)}} : tSources{};
        if (e.empty() || e == "nullptr" || e == "NULL" || e == "0" || e.rfind("new ", 0) == 0)
            return {};
        std::string yes, no;
        if (Choice(e, yes, no)) {
            tSources out = Resolve(yes, f, at, depth + 1);
            const tSources other = Resolve(no, f, at, depth + 1);
            out.insert(other.begin(), other.end());
            return out;
        }
        if (e.back() == ')') {
            const size_t open = e.find('(');
            if (open != std::string::npos && closing(e, open) == e.size()) {
                const std::vector<std::string> head = words(e.substr(0, open));
                if (!head.empty())
                    return Call(head.back(), splitTop(e.substr(open + 1, e.size() - open - 2)), f,
                                at, depth, e);
            }
        }
        if (e.back() == ']') {
            const std::vector<std::string> head = words(e.substr(0, e.find('[')));
            if (head.size() == 1)
                return Table(head[0], f, depth, e);
        }
        const size_t arrow = std::min(e.find("->"), e.find('.'));
        if (arrow != std::string::npos) {
            const std::vector<std::string> parts = words(e);
            if (parts.size() == 2 && parts[0] != "this") {
                tSources out;
                if (Field(parts[1], depth, out))
                    return out;
            }
            if (!parts.empty())
                return Variable(parts.back(), f, at, depth, e);
        }
        const std::vector<std::string> parts = words(e);
        if (parts.size() == 1 && parts[0] == e)
            return Variable(e, f, at, depth, e);
        return {{sSource::Unknown, e}};
    }

    // cond ? yes : no at the top level.
    static bool Choice(const std::string& e, std::string& yes, std::string& no)
    {
        size_t question = std::string::npos;
        const size_t colon = walkBrackets(e, 0, [&](size_t i, char c, int depth) -> size_t {
            if (depth == 0 && c == '?' && question == std::string::npos)
                question = i;
            else if (depth == 0 && c == ':' && question != std::string::npos)
                return e.compare(i, 2, "::") == 0 ? 2 : 0;
            return 1;
        });
        if (colon >= e.size())
            return false;
        yes = e.substr(question + 1, colon - question - 1);
        no = e.substr(colon + 1);
        return true;
    }

    tSources Call(const std::string& function, const std::vector<std::string>& args, size_t f,
                  size_t at, int depth, const std::string& e)
    {
        if (function == "iniGetString") { // (file, section, key, default)
            if (args.size() < 3)
                return {{sSource::Unknown, e}};
            tSources keys;
            for (const sSource& key : Resolve(args[2], f, at, depth + 1))
                keys.insert(
                    {key.kind == sSource::Name ? sSource::Key : sSource::Unknown, key.text});
            return keys;
        }
        if (!m_calledFunctions.insert(function).second)
            return {}; // followed already (a recursion, or another place of the same function)
        tSources out;
        bool defined = false;
        for (size_t g = 0; g < m_files.size(); ++g) {
            const std::string& t = m_files[g].text;
            for (size_t place : wordPlaces(t, function)) {
                const size_t open = skipSpace(t, place + function.size());
                if (open >= t.size() || t[open] != '(')
                    continue;
                size_t body = skipSpace(t, closing(t, open));
                for (const char* word : {"const", "override", "noexcept"})
                    if (t.compare(body, std::strlen(word), word) == 0)
                        body = skipSpace(t, body + std::strlen(word));
                if (body >= t.size() || t[body] != '{' || IsCallSite(t, place))
                    continue;
                defined = true;
                const size_t end = closing(t, body);
                for (size_t r : wordPlaces(t.substr(0, end), "return")) {
                    if (r < body)
                        continue;
                    const size_t from = r + 6;
                    const tSources back =
                        Resolve(t.substr(from, expressionEnd(t, from) - from), g, from, depth + 1);
                    out.insert(back.begin(), back.end());
                }
            }
        }
        if (!defined)
            return {{sSource::Unknown, e}};
        return out;
    }

    // Whether the name at place is called there rather than defined (a word before it that
    // cannot stand before a definition).
    static bool IsCallSite(const std::string& t, size_t place)
    {
        size_t i = place;
        while (i > 0 && (isWordChar(t[i - 1]) || t[i - 1] == ':'))
            --i; // the qualifier
        while (i > 0 && (t[i - 1] == ' ' || t[i - 1] == '\t'))
            --i;
        if (i == 0 || t[i - 1] == '\n')
            return false;
        const char c = t[i - 1];
        if (c == '=' || c == '(' || c == ',' || c == '!' || c == '&' || c == '|' || c == '?' ||
            c == '.' || c == '>')
            return c != '>' || (i >= 2 && t[i - 2] == '-'); // "->" calls, a template's ">" not
        size_t w = i;
        while (w > 0 && isWordChar(t[w - 1]))
            --w;
        const std::string before = t.substr(w, i - w);
        return before == "return" || before == "new";
    }

    // The elements of the table's initialiser, in this file or else anywhere.
    tSources Table(const std::string& name, size_t f, int depth, const std::string& e)
    {
        for (const bool here : {true, false}) {
            tSources out;
            bool found = false;
            for (size_t g = 0; g < m_files.size(); ++g) {
                if ((g == f) != here)
                    continue;
                const std::string& t = m_files[g].text;
                for (size_t place : wordPlaces(t, name)) {
                    size_t i = skipSpace(t, place + name.size());
                    if (i >= t.size() || t[i] != '[')
                        continue;
                    i = initializerBrace(t, closing(t, i));
                    if (i == std::string::npos)
                        continue;
                    found = true;
                    for (const std::string& element :
                         splitTop(t.substr(i + 1, closing(t, i) - i - 2))) {
                        const tSources s = Resolve(element, g, i, depth + 1);
                        out.insert(s.begin(), s.end());
                    }
                }
            }
            if (found)
                return out;
        }
        return {{sSource::Unknown, e}};
    }

    // The field of a table row: the struct declaring it (a text), and the field's element of
    // every initialiser of that struct.
    bool Field(const std::string& field, int depth, tSources& out)
    {
        bool found = false;
        for (size_t g = 0; g < m_files.size(); ++g) {
            const std::string& t = m_files[g].text;
            for (size_t place : wordPlaces(t, "struct")) {
                const size_t nameAt = skipSpace(t, place + 6);
                size_t nameEnd = nameAt;
                while (nameEnd < t.size() && isWordChar(t[nameEnd]))
                    ++nameEnd;
                const size_t open = skipSpace(t, nameEnd);
                if (nameEnd == nameAt || open >= t.size() || t[open] != '{')
                    continue;
                const std::string body = t.substr(open + 1, closing(t, open) - open - 2);
                int index = 0, fieldIndex = -1;
                for (size_t from = 0; from < body.size();) {
                    size_t semi = body.find(';', from);
                    if (semi == std::string::npos)
                        break;
                    const std::string member = trim(body.substr(from, semi - from));
                    from = semi + 1;
                    if (member.empty() || member.find('(') != std::string::npos ||
                        member.rfind("static", 0) == 0 || member.rfind("using", 0) == 0 ||
                        member.rfind("constexpr", 0) == 0)
                        continue;
                    const std::vector<std::string> w = words(member.substr(0, member.find('=')));
                    if (!w.empty() && w.back() == field && member.find("char") != std::string::npos)
                        fieldIndex = index;
                    ++index;
                }
                if (fieldIndex >= 0)
                    found |= Rows(t.substr(nameAt, nameEnd - nameAt), fieldIndex, depth, out);
            }
        }
        return found;
    }

    bool Rows(const std::string& type, int fieldIndex, int depth, tSources& out)
    {
        bool found = false;
        for (size_t g = 0; g < m_files.size(); ++g) {
            const std::string& t = m_files[g].text;
            for (size_t place : wordPlaces(t, type)) {
                size_t i = skipSpace(t, place + type.size());
                size_t nameEnd = i;
                while (nameEnd < t.size() && isWordChar(t[nameEnd]))
                    ++nameEnd;
                if (nameEnd == i)
                    continue;
                i = skipSpace(t, nameEnd);
                const bool table = i < t.size() && t[i] == '[';
                i = initializerBrace(t, table ? closing(t, i) : i);
                if (i == std::string::npos)
                    continue;
                const std::string inner = t.substr(i + 1, closing(t, i) - i - 2);
                std::vector<std::string> rows;
                if (table) {
                    for (const std::string& row : splitTop(inner))
                        if (!row.empty() && row.front() == '{')
                            rows.push_back(row.substr(1, closing(row, 0) - 2));
                } else {
                    rows.push_back(inner);
                }
                for (const std::string& row : rows) {
                    const std::vector<std::string> elements = splitTop(row);
                    if (static_cast<int>(elements.size()) <= fieldIndex)
                        continue;
                    found = true;
                    const tSources s =
                        Resolve(elements[static_cast<size_t>(fieldIndex)], g, i, depth + 1);
                    out.insert(s.begin(), s.end());
                }
            }
        }
        return found;
    }

    // A variable: a parameter of the function it stands in (a family); else what the function
    // assigns to it; else what the class's files assign to it; else a constant anywhere.
    tSources Variable(const std::string& name, size_t f, size_t at, int depth, const std::string& e)
    {
        const std::string& t = m_files[f].text;
        size_t bodyStart = 0, bodyEnd = t.size();
        FunctionAround(t, at, bodyStart, bodyEnd);
        std::string function;
        int index = -1;
        if (ParameterOf(t, at, name, function, index))
            return {{sSource::Param, function, index}};
        tSources out;
        if (Assigned(name, f, bodyStart, bodyEnd, depth, out))
            return out;
        const std::string stem = Stem(m_files[f].path);
        bool found = false;
        for (size_t g = 0; g < m_files.size(); ++g)
            if (Stem(m_files[g].path) == stem)
                found |= Assigned(name, g, 0, m_files[g].text.size(), depth, out);
        if (found)
            return out;
        for (size_t g = 0; g < m_files.size(); ++g)
            found |= Assigned(name, g, 0, m_files[g].text.size(), depth, out, true);
        if (found)
            return out;
        return {{sSource::Unknown, e}};
    }

    // The folder and the file name up to its first "_" or ".": a class's files.
    static std::string Stem(const std::string& path)
    {
        const size_t slash = path.rfind('/');
        const size_t end = path.find_first_of("_.", slash == std::string::npos ? 0 : slash + 1);
        return path.substr(0, end);
    }

    // The body of the function around at: from a line that is "{" alone to the next line that
    // is "}" alone (the layout of every function outside a class); the whole file otherwise.
    static void FunctionAround(const std::string& t, size_t at, size_t& start, size_t& end)
    {
        const size_t open = t.rfind("\n{", at);
        const size_t close = t.rfind("\n}", at);
        if (open == std::string::npos || (close != std::string::npos && close > open))
            return;
        const size_t after = t.find("\n}", at);
        if (after == std::string::npos)
            return;
        start = open + 1;
        end = after + 2;
    }

    // Whether the function that at stands in (its head: the last parameter list before at, since
    // the last function's end, that declares parameters and opens a body or an initialiser
    // list) takes the name as a parameter: the function and the index.
    static bool ParameterOf(const std::string& t, size_t at, const std::string& name,
                            std::string& function, int& index)
    {
        const size_t previousEnd = t.rfind("\n}", at);
        const size_t from = previousEnd == std::string::npos ? 0 : previousEnd + 2;
        std::string head;
        std::vector<std::string> params;
        for (size_t open = t.find('(', from); open != std::string::npos && open < at;
             open = t.find('(', open + 1)) {
            const size_t close = closing(t, open);
            size_t wordEnd = open;
            while (wordEnd > from && (t[wordEnd - 1] == ' ' || t[wordEnd - 1] == '\t'))
                --wordEnd;
            size_t wordStart = wordEnd;
            while (wordStart > from && isWordChar(t[wordStart - 1]))
                --wordStart;
            size_t next = skipSpace(t, close);
            for (const char* word : {"const", "override", "noexcept"})
                if (t.compare(next, std::strlen(word), word) == 0)
                    next = skipSpace(t, next + std::strlen(word));
            const bool opens = next < t.size() && (t[next] == '{' || t[next] == ':') &&
                               t.compare(next, 2, "::") != 0;
            if (wordStart == wordEnd || !opens || close > at)
                continue;
            const std::string word = t.substr(wordStart, wordEnd - wordStart);
            if (word == "if" || word == "for" || word == "while" || word == "switch" ||
                word == "catch")
                continue;
            std::vector<std::string> list = splitTop(t.substr(open + 1, close - open - 2));
            bool declares = true;
            for (const std::string& param : list)
                declares &= param.empty() || looksLikeDeclaration(param);
            if (!declares)
                continue;
            head = word;
            params = std::move(list);
        }
        for (size_t i = 0; i < params.size(); ++i) {
            const std::vector<std::string> w = words(params[i].substr(0, params[i].find('=')));
            if (w.size() >= 2 && w.back() == name) {
                function = head;
                index = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }

    // The names the text from..to of file g assigns to the name (see ForAssigned), into out;
    // constantsOnly: only a constant's string (declared const or constexpr). Whether it found
    // any.
    bool Assigned(const std::string& name, size_t g, size_t from, size_t to, int depth,
                  tSources& out, bool constantsOnly = false)
    {
        return ForAssigned(name, g, from, to, constantsOnly, isStringLiteral,
                           [&](const std::string& value, size_t file, size_t place) {
                               const tSources s = Resolve(value, file, place, depth + 1);
                               out.insert(s.begin(), s.end());
                           });
    }

    // Each value the text from..to of file g assigns to the name (=, .Set(...), a direct
    // initialisation, a constructor's initialiser, a table's elements): take(value, file,
    // place); constantsOnly: only a constant's literal (literal(value)), no table. Whether it
    // found any.
    template <class Literal, class Take>
    bool ForAssigned(const std::string& name, size_t g, size_t from, size_t to, bool constantsOnly,
                     Literal literal, Take take)
    {
        const std::string& t = m_files[g].text;
        bool found = false;
        for (size_t place : wordPlaces(t, name)) {
            if (place < from || place >= to)
                continue;
            const char before = place > 0 ? t[place - 1] : ' ';
            if (before == '.' || before == '>' || before == ':')
                continue; // a member of something else, or a qualified name
            size_t i = skipSpace(t, place + name.size());
            if (i >= t.size())
                continue;
            std::string value;
            if (t[i] == '[') {
                const size_t after = skipSpace(t, closing(t, i));
                if (after < t.size() && t[after] == '=') {
                    const size_t brace = skipSpace(t, after + 1);
                    if (brace < t.size() && t[brace] == '{' && !constantsOnly) {
                        found = true;
                        for (const std::string& element :
                             splitTop(t.substr(brace + 1, closing(t, brace) - brace - 2)))
                            take(element, g, brace);
                    }
                }
                continue;
            }
            if (t[i] == '=' && (i + 1 >= t.size() || t[i + 1] != '=')) {
                const size_t start = i + 1;
                value = t.substr(start, expressionEnd(t, start) - start);
                if (constantsOnly && (!literal(trim(value)) || !IsConstant(t, place)))
                    continue;
            } else if (constantsOnly) {
                continue;
            } else if (t.compare(i, 5, ".Set(") == 0) {
                const size_t open = i + 4;
                value = t.substr(open + 1, closing(t, open) - open - 2);
            } else if ((t[i] == '(' || t[i] == '{') && IsDeclaredHere(t, place)) {
                value = t.substr(i + 1, closing(t, i) - i - 2);
            } else {
                continue;
            }
            found = true;
            take(value, g, place);
        }
        return found;
    }

    // Whether the name at place is declared a constant on its line ("constexpr int32_t kMs = 5",
    // "const char* const kName = ..."), not a variable or a member of some class.
    static bool IsConstant(const std::string& t, size_t place)
    {
        const size_t line = t.rfind('\n', place);
        const size_t from = line == std::string::npos ? 0 : line + 1;
        const std::vector<std::string> before = words(t.substr(from, place - from));
        return std::any_of(before.begin(), before.end(), [](const std::string& word) {
            return word == "const" || word == "constexpr";
        });
    }

    // A direct initialisation ("gString name(...)") or a constructor's initialiser (": name(").
    static bool IsDeclaredHere(const std::string& t, size_t place)
    {
        size_t i = place;
        while (i > 0 && (t[i - 1] == ' ' || t[i - 1] == '\t' || t[i - 1] == '\n'))
            --i;
        if (i == 0)
            return false;
        const char c = t[i - 1];
        if (c == ':' || c == ',')
            return !(i >= 2 && t[i - 2] == ':');
        if (i == place)
            return false;
        if (c == '*' || c == '&' || c == '>')
            return true;
        size_t w = i;
        while (w > 0 && isWordChar(t[w - 1]))
            --w;
        const std::string type = t.substr(w, i - w);
        return !type.empty() && type != "return" && type != "new" && type != "case";
    }

    std::vector<sFile> m_files;
    std::set<std::string> m_calledFunctions;
};

} // namespace effectSources
