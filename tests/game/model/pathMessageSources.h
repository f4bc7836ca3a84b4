// The messages of the code that name a file, read from the source tree: every call that shows a
// text (the message functions below, and a function that hands its parameter on to one, such
// as a box helper) whose text holds a path written through fsPathForMessage or osPathFromEngine,
// or prints a path raw.
//   - A message's text is followed through its printf format and arguments, "+" joins, string
//     constants, and local variables (what is assigned or appended to them, or printed into them
//     by strPrintf, before the message in the function).
//   - A raw path is a parameter or member named like a path ("path", "file", "folder") printed
//     as it is.
//   - A call of fsPathForMessage that leads to no message is reported, so that a new way of
//     showing a text is seen.
// Comments are blanked before the search (effectNameSources.h); the text keeps its lines.
#pragma once

#include "game/map/effectNameSources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pathMessages {

using effectSources::isWordChar;
using effectSources::skipSpace;

// A part of a message's text.
struct sPiece {
    enum Kind { Text, Any, Path, Raw, Param } kind;
    std::string text; // Text: the characters; Raw, Param: the name printed
    int index = 0;    // Param: the parameter's index
};
using tPieces = std::vector<sPiece>;

struct sMessage {
    std::string place;    // file:line of the call that shows it
    bool box = false;     // a message box, seen as "caption: text"; else text on an output
    bool lineEnds = true; // the text ends its line
    tPieces pieces;

    bool Names(sPiece::Kind kind) const
    {
        for (const sPiece& p : pieces)
            if (p.kind == kind)
                return true;
        return false;
    }
    // The text with "<path>" for a path, "<raw name>" for a raw one and "<...>" for the rest.
    std::string Shown() const
    {
        std::string out = box ? "box " : "";
        for (const sPiece& p : pieces) {
            if (p.kind == sPiece::Text)
                for (char c : p.text)
                    out += c == '\n' ? std::string("\\n") : std::string(1, c);
            else
                out += p.kind == sPiece::Path  ? "<path>"
                       : p.kind == sPiece::Raw ? "<raw " + p.text + ">"
                                               : "<...>";
        }
        return out;
    }
};

// How a message function shows its text.
struct sShowing {
    const char* function;
    int text;       // the argument with the text, or the printf format
    int caption;    // a box: the argument with the caption; -1: text on an output
    bool formatted; // the text is a printf format followed by its arguments
    bool endsLine;  // the output ends the line (else only a format that ends with "\n")
};

constexpr sShowing kShowings[] = {
    {"logMessage", 1, -1, true, false},
    {"printf", 0, -1, true, false},
    {"logPrint", 0, -1, true, true},
    {"logError", 0, -1, true, true},
    {"dbgPrintf", 0, -1, true, true},
    {"gameReportProblem", 0, -1, true, true},
    {"appMessageBox", 0, 1, false, true},
    {"osMessageBox", 0, 1, false, true},
    {"appMessageBoxOkCancel", 1, 0, false, true},
};

constexpr const char* kPathWriters[] = {"fsPathForMessage", "osPathFromEngine"};

class cPathMessageSources {
public:
    // Reads every .cpp and .h under the folders of root and finds the messages.
    cPathMessageSources(const std::filesystem::path& root,
                        std::initializer_list<const char*> folders)
        : m_files(effectSources::readSources(root, folders))
    {
        for (const sShowing& showing : kShowings)
            FindCalls(showing.function, showing, nullptr);
        const std::vector<sWrapper> wrappers = m_wrappers;
        for (const sWrapper& wrapper : wrappers)
            FindCalls(wrapper.name, wrapper.showing, &wrapper);
    }

    // Every message whose text names a file, through the writer or raw.
    const std::vector<sMessage>& Messages() const { return m_messages; }

    // The calls of fsPathForMessage that lead to no message found (file:line).
    std::vector<std::string> Unfollowed() const
    {
        std::vector<std::string> out;
        for (size_t f = 0; f < m_files.size(); ++f)
            for (size_t at : effectSources::wordPlaces(m_files[f].text, kPathWriters[0]))
                if (IsCall(f, at) && !m_followed.count({f, at}))
                    out.push_back(Place(f, at));
        return out;
    }

private:
    using tRange = std::pair<size_t, size_t>; // [first, end) in a file's text

    // A function that hands its parameter on to a message: its calls are messages.
    struct sWrapper {
        std::string name;
        sShowing showing; // text: the parameter's index
        tPieces pieces;   // the message, the parameter as a Param piece
    };

    const std::string& Text(size_t f) const { return m_files[f].text; }

    std::string Place(size_t f, size_t at) const
    {
        const std::string& t = Text(f);
        return m_files[f].path + ":" +
               std::to_string(1 + std::count(t.begin(), t.begin() + static_cast<long>(at), '\n'));
    }

    // A call (not a declaration or a definition) of the word at at.
    bool IsCall(size_t f, size_t at) const
    {
        const std::string& t = Text(f);
        const size_t open = skipSpace(t, at + Word(t, at).size());
        if (open >= t.size() || t[open] != '(')
            return false;
        for (const tRange& arg : Split(f, {open + 1, effectSources::closing(t, open) - 1}))
            if (effectSources::looksLikeDeclaration(Slice(f, arg)) || Slice(f, arg) == "...")
                return false;
        const size_t after = skipSpace(t, effectSources::closing(t, open));
        return after >= t.size() || t[after] != '{';
    }

    static std::string Word(const std::string& t, size_t at)
    {
        size_t end = at;
        while (end < t.size() && isWordChar(t[end]))
            ++end;
        return t.substr(at, end - at);
    }

    std::string Slice(size_t f, tRange r) const
    {
        return Text(f).substr(r.first, r.second - r.first);
    }

    tRange Trim(size_t f, tRange r) const
    {
        const std::string& t = Text(f);
        while (r.first < r.second && std::isspace(static_cast<unsigned char>(t[r.first])))
            ++r.first;
        while (r.second > r.first && std::isspace(static_cast<unsigned char>(t[r.second - 1])))
            --r.second;
        return r;
    }

    // The parts of r split where split(i) says, outside brackets and literals, trimmed.
    template <class Splits> std::vector<tRange> SplitWhere(size_t f, tRange r, Splits splits) const
    {
        const std::string& t = Text(f);
        std::vector<tRange> parts;
        size_t from = r.first;
        effectSources::walkBrackets(t, r.first, [&](size_t i, char c, int depth) -> size_t {
            if (i >= r.second)
                return 0;
            if (depth == 0 && splits(i, c)) {
                parts.push_back(Trim(f, {from, i}));
                from = i + 1;
            }
            return 1;
        });
        parts.push_back(Trim(f, {from, r.second}));
        return parts;
    }

    // An argument list split at its top-level commas.
    std::vector<tRange> Split(size_t f, tRange r) const
    {
        if (Trim(f, r).first == Trim(f, r).second)
            return {};
        return SplitWhere(f, r, [](size_t, char c) { return c == ','; });
    }

    // The operands of a top-level "+" join.
    std::vector<tRange> Joined(size_t f, tRange r) const
    {
        const std::string& t = Text(f);
        return SplitWhere(f, r, [&](size_t i, char c) {
            return c == '+' && t[i + 1] != '+' && t[i + 1] != '=' && t[i - 1] != '+';
        });
    }

    // The end of the bracket that opens at open, as a range end (the bracket's index).
    size_t Inner(size_t f, size_t open) const { return effectSources::closing(Text(f), open) - 1; }

    // ---- Calls of the message functions -------------------------------------------------------

    void FindCalls(const std::string& function, const sShowing& showing, const sWrapper* wrapper)
    {
        for (size_t f = 0; f < m_files.size(); ++f) {
            const std::string& t = Text(f);
            for (size_t at : effectSources::wordPlaces(t, function)) {
                if (!IsCall(f, at))
                    continue;
                const size_t open = skipSpace(t, at + function.size());
                const std::vector<tRange> args = Split(f, {open + 1, Inner(f, open)});
                sMessage message{Place(f, at), showing.caption >= 0, showing.endsLine, {}};
                if (wrapper)
                    message.pieces = WrapperText(*wrapper, f, args, at);
                else if (!Show(showing, f, args, at, message))
                    continue;
                bool names = false;
                for (sPiece& p : message.pieces) {
                    if (p.kind == sPiece::Param)
                        p.kind = IsPathName(p.text) ? sPiece::Raw : sPiece::Any;
                    names |= p.kind == sPiece::Path || p.kind == sPiece::Raw;
                }
                if (names)
                    m_messages.push_back(message);
            }
        }
    }

    // The message of a call: false when the call hands a parameter on (a wrapper, noted).
    bool Show(const sShowing& showing, size_t f, const std::vector<tRange>& args, size_t at,
              sMessage& message)
    {
        if (static_cast<int>(args.size()) <= std::max(showing.text, showing.caption))
            return false;
        tPieces text = showing.formatted ? Format(f, args, showing.text, at, 0)
                                         : Expression(f, args[showing.text], at, 0);
        if (showing.formatted && !showing.endsLine) {
            message.lineEnds = !text.empty() && text.back().kind == sPiece::Text &&
                               !text.back().text.empty() && text.back().text.back() == '\n';
        }
        if (!text.empty() && text.back().kind == sPiece::Text && !text.back().text.empty() &&
            text.back().text.back() == '\n')
            text.back().text.pop_back(); // the line end
        if (showing.caption >= 0) {
            message.pieces = Expression(f, args[showing.caption], at, 0);
            message.pieces.push_back({sPiece::Text, ": "});
        }
        message.pieces.insert(message.pieces.end(), text.begin(), text.end());
        bool path = false;
        for (const sPiece& p : message.pieces)
            path |= p.kind == sPiece::Path;
        if (!path && text.size() == 1 && text[0].kind == sPiece::Param) {
            sShowing handed = showing;
            handed.text = text[0].index;
            std::string name;
            FunctionAt(f, at, &name);
            m_wrappers.push_back({name, handed, message.pieces});
            return false;
        }
        return true;
    }

    tPieces WrapperText(const sWrapper& wrapper, size_t f, const std::vector<tRange>& args,
                        size_t at)
    {
        tPieces out;
        for (const sPiece& p : wrapper.pieces) {
            if (p.kind != sPiece::Param) {
                out.push_back(p);
            } else if (static_cast<int>(args.size()) > wrapper.showing.text) {
                const tPieces given = Expression(f, args[wrapper.showing.text], at, 0);
                out.insert(out.end(), given.begin(), given.end());
            }
        }
        return out;
    }

    // ---- Texts ---------------------------------------------------------------------------------

    // A printf format (argument index format) with its arguments.
    tPieces Format(size_t f, const std::vector<tRange>& args, int format, size_t at, int depth)
    {
        if (static_cast<int>(args.size()) <= format)
            return {{sPiece::Any, ""}};
        const tPieces head = Expression(f, args[format], at, depth + 1);
        if (head.size() != 1 || head[0].kind != sPiece::Text)
            return {{sPiece::Any, ""}};
        const std::string& s = head[0].text;
        tPieces out;
        size_t next = format + 1;
        auto add = [&](const sPiece& p) {
            if (p.kind == sPiece::Text && !out.empty() && out.back().kind == sPiece::Text)
                out.back().text += p.text;
            else
                out.push_back(p);
        };
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '%') {
                add({sPiece::Text, std::string(1, s[i])});
                continue;
            }
            if (i + 1 < s.size() && s[i + 1] == '%') {
                add({sPiece::Text, "%"});
                ++i;
                continue;
            }
            ++i;
            while (i < s.size() && std::strchr("-+ #0123456789.*hlLqjzt", s[i])) {
                next += s[i] == '*';
                ++i;
            }
            if (i < s.size() && s[i] == 's' && next < args.size()) {
                for (const sPiece& p : Expression(f, args[next], at, depth + 1))
                    add(p);
            } else {
                add({sPiece::Any, ""});
            }
            ++next;
        }
        return out;
    }

    // What an expression at at shows.
    tPieces Expression(size_t f, tRange r, size_t at, int depth)
    {
        const std::string& t = Text(f);
        r = Trim(f, r);
        for (tRange before{0, 0}; before != r;) {
            before = r;
            if (r.second - r.first > 8 && t.compare(r.second - 8, 8, ".c_str()") == 0)
                r = Trim(f, {r.first, r.second - 8});
            if (r.first < r.second && t[r.first] == '(' && Inner(f, r.first) == r.second - 1)
                r = Trim(f, {r.first + 1, r.second - 1});
        }
        if (depth > 10 || r.first == r.second)
            return {{sPiece::Any, ""}};
        std::string literal;
        if (Literals(f, r, literal))
            return {{sPiece::Text, literal}};
        tRange yes, no;
        if (Choice(f, r, yes, no)) {
            tPieces either = Expression(f, yes, at, depth + 1);
            const tPieces other = Expression(f, no, at, depth + 1);
            either.insert(either.end(), other.begin(), other.end());
            sPiece one{sPiece::Any, ""};
            for (const sPiece& p : either)
                if (p.kind == sPiece::Path || (p.kind == sPiece::Raw && one.kind != sPiece::Path))
                    one = p;
            return {one};
        }
        const std::vector<tRange> parts = Joined(f, r);
        if (parts.size() > 1) {
            tPieces out;
            for (const tRange& part : parts) {
                const tPieces p = Expression(f, part, at, depth + 1);
                out.insert(out.end(), p.begin(), p.end());
            }
            return out;
        }
        if (t[r.second - 1] == ')') {
            const size_t open = t.find('(', r.first);
            if (open < r.second && Inner(f, open) == r.second - 1) {
                const std::vector<std::string> head =
                    effectSources::words(t.substr(r.first, open - r.first));
                const std::string name = head.empty() ? "" : head.back();
                for (const char* writer : kPathWriters)
                    if (name == writer) {
                        m_followed.insert({f, t.rfind(writer, open)});
                        return {{sPiece::Path, ""}};
                    }
                const std::vector<tRange> args = Split(f, {open + 1, r.second - 1});
                if ((name == "string" || name == "gString") && args.size() == 1)
                    return Expression(f, args[0], at, depth + 1);
                return {{sPiece::Any, ""}};
            }
        }
        const std::string e = Slice(f, r);
        const std::vector<std::string> w = effectSources::words(e);
        if (w.empty())
            return {{sPiece::Any, ""}};
        if (w.size() == 1 && w[0] == e) {
            if (e.size() > 1 && e[0] == 'k' && std::isupper(static_cast<unsigned char>(e[1])))
                return Constant(f, e);
            return Variable(f, e, at, depth);
        }
        const bool member = e.find("->") != std::string::npos || e.find('.') != std::string::npos;
        if (member && e.find('(') == std::string::npos && IsPathName(w.back()))
            return {{sPiece::Raw, e}};
        return {{sPiece::Any, ""}};
    }

    // Adjacent string literals: their characters.
    bool Literals(size_t f, tRange r, std::string& out) const
    {
        const std::string& t = Text(f);
        out.clear();
        for (size_t i = r.first; i < r.second;) {
            if (std::isspace(static_cast<unsigned char>(t[i]))) {
                ++i;
                continue;
            }
            if (t[i] != '"')
                return false;
            const size_t end = effectSources::skipLiteral(t, i);
            for (size_t j = i + 1; j + 1 < end; ++j) {
                if (t[j] != '\\') {
                    out += t[j];
                    continue;
                }
                const char c = t[++j];
                out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
            }
            i = end;
        }
        return true;
    }

    // cond ? yes : no at the top level.
    bool Choice(size_t f, tRange r, tRange& yes, tRange& no) const
    {
        const std::string& t = Text(f);
        size_t question = std::string::npos, colon = std::string::npos;
        effectSources::walkBrackets(t, r.first, [&](size_t i, char c, int depth) -> size_t {
            if (i >= r.second)
                return 0;
            if (depth == 0 && c == '?' && question == std::string::npos)
                question = i;
            else if (depth == 0 && c == ':' && question != std::string::npos) {
                if (t.compare(i, 2, "::") == 0 || t[i - 1] == ':')
                    return 1;
                colon = i;
                return 0;
            }
            return 1;
        });
        if (colon == std::string::npos)
            return false;
        yes = {question + 1, colon};
        no = {colon + 1, r.second};
        return true;
    }

    // A string constant of the file f, else of any file: its text.
    tPieces Constant(size_t f, const std::string& name) const
    {
        std::vector<size_t> order{f};
        for (size_t g = 0; g < m_files.size(); ++g)
            if (g != f)
                order.push_back(g);
        for (size_t g : order)
            for (size_t place : effectSources::wordPlaces(Text(g), name)) {
                const size_t equals = skipSpace(Text(g), place + name.size());
                if (equals >= Text(g).size() || Text(g)[equals] != '=')
                    continue;
                const size_t end = effectSources::expressionEnd(Text(g), equals + 1);
                std::string literal;
                if (Literals(g, Trim(g, {equals + 1, end}), literal))
                    return {{sPiece::Text, literal}};
            }
        return {{sPiece::Any, ""}};
    }

    // A name in the function around at: what is assigned, appended or printed to it before at;
    // else its parameter, or a member or global (raw when named like a path).
    tPieces Variable(size_t f, const std::string& name, size_t at, int depth)
    {
        const std::string& t = Text(f);
        size_t start = 0, end = t.size();
        const bool inFunction = FunctionAt(f, at, nullptr, &start, &end);
        tPieces value;
        bool found = false;
        for (size_t place : effectSources::wordPlaces(t, name)) {
            if (!inFunction || place < start || place >= at)
                continue;
            const char before = place > 0 ? t[place - 1] : ' ';
            if (before == '.' || before == '>' || before == ':')
                continue;
            const size_t i = skipSpace(t, place + name.size());
            if (i + 1 >= t.size())
                continue;
            tPieces assigned;
            bool reset = true;
            if (t[i] == '=' && t[i + 1] != '=') {
                assigned = Expression(f, {i + 1, effectSources::expressionEnd(t, i + 1)}, place,
                                      depth + 1);
            } else if (t.compare(i, 2, "+=") == 0) {
                assigned = Expression(f, {i + 2, effectSources::expressionEnd(t, i + 2)}, place,
                                      depth + 1);
                reset = false;
            } else if (t.compare(i, 8, ".Append(") == 0) {
                assigned = Expression(f, {i + 8, Inner(f, i + 7)}, place, depth + 1);
                reset = false;
            } else if ((t[i] == '(' || t[i] == '{') && DeclaredHere(t, place)) {
                const std::vector<tRange> args = Split(f, {i + 1, Inner(f, i)});
                assigned = args.size() == 1 ? Expression(f, args[0], place, depth + 1)
                                            : tPieces{{sPiece::Any, ""}};
            } else if (const size_t open = PrintedInto(t, place); open != std::string::npos) {
                assigned = Format(f, Split(f, {open + 1, Inner(f, open)}), 2, place, depth + 1);
            } else {
                continue;
            }
            if (reset)
                value.clear();
            value.insert(value.end(), assigned.begin(), assigned.end());
            found = true;
        }
        if (found)
            return value;
        if (inFunction) {
            const std::vector<std::string> params = Parameters(f, start);
            for (size_t i = 0; i < params.size(); ++i)
                if (params[i] == name)
                    return {{sPiece::Param, name, static_cast<int>(i)}};
        }
        return {{IsPathName(name) ? sPiece::Raw : sPiece::Any, name}};
    }

    // The "(" of a strPrintf or snprintf whose buffer is the name at place, or npos.
    static size_t PrintedInto(const std::string& t, size_t place)
    {
        size_t i = place;
        while (i > 0 && std::isspace(static_cast<unsigned char>(t[i - 1])))
            --i;
        if (i == 0 || t[i - 1] != '(')
            return std::string::npos;
        const size_t open = i - 1;
        size_t w = open;
        while (w > 0 && isWordChar(t[w - 1]))
            --w;
        const std::string word = t.substr(w, open - w);
        return word == "strPrintf" || word == "snprintf" ? open : std::string::npos;
    }

    // "gString text(...)": the name is declared at place.
    static bool DeclaredHere(const std::string& t, size_t place)
    {
        size_t i = place;
        while (i > 0 && std::isspace(static_cast<unsigned char>(t[i - 1])))
            --i;
        if (i == place || i == 0)
            return false;
        const char c = t[i - 1];
        if (c == '*' || c == '&' || c == '>')
            return true;
        size_t w = i;
        while (w > 0 && isWordChar(t[w - 1]))
            --w;
        const std::string type = t.substr(w, i - w);
        return !type.empty() && type != "return" && type != "new" && type != "case";
    }

    // A name made of words of which one is "path" or "file" (m_fileName, shownPath; not
    // profile).
    static bool IsPathName(const std::string& name)
    {
        std::vector<std::string> parts{""};
        for (char c : name) {
            if (c == '_' || (std::isupper(static_cast<unsigned char>(c)) && !parts.back().empty()))
                parts.push_back("");
            if (c != '_')
                parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (const std::string& part : parts)
            if (part == "path" || part == "file" || part == "folder")
                return true;
        return false;
    }

    // ---- Functions -----------------------------------------------------------------------------

    // The function whose body holds at: a body runs from a line that is "{" alone to the next
    // line that is "}" alone (the layout of every function outside a class). Its name, body.
    bool FunctionAt(size_t f, size_t at, std::string* name, size_t* start = nullptr,
                    size_t* end = nullptr) const
    {
        const std::string& t = Text(f);
        const size_t open = t.rfind("\n{", at);
        const size_t close = t.rfind("\n}", at);
        const size_t after = t.find("\n}", at);
        if (open == std::string::npos || (close != std::string::npos && close > open) ||
            after == std::string::npos)
            return false;
        if (start)
            *start = open + 1;
        if (end)
            *end = after + 2;
        if (name) {
            const size_t paren = t.find('(', HeadStart(t, open + 1));
            const std::vector<std::string> w = effectSources::words(
                t.substr(HeadStart(t, open + 1), paren - HeadStart(t, open + 1)));
            *name = w.empty() ? "" : w.back();
        }
        return true;
    }

    // The first line of the head of the function whose body opens at body: the last line before
    // it that starts in the first column.
    static size_t HeadStart(const std::string& t, size_t body)
    {
        size_t line = body;
        while (line > 0) {
            line = t.rfind('\n', line - 2);
            line = line == std::string::npos ? 0 : line + 1;
            if (!std::isspace(static_cast<unsigned char>(t[line])) && t[line] != '{')
                return line;
        }
        return 0;
    }

    // The parameter names of the function whose body opens at body.
    std::vector<std::string> Parameters(size_t f, size_t body) const
    {
        const std::string& t = Text(f);
        const size_t open = t.find('(', HeadStart(t, body));
        if (open >= body)
            return {};
        std::vector<std::string> names;
        for (const tRange& param : Split(f, {open + 1, Inner(f, open)})) {
            const std::string text = Slice(f, param);
            const std::vector<std::string> w = effectSources::words(text.substr(0, text.find('=')));
            names.push_back(w.empty() ? "" : w.back());
        }
        return names;
    }

    std::vector<effectSources::sFile> m_files;
    std::vector<sMessage> m_messages;
    std::vector<sWrapper> m_wrappers;
    std::set<std::pair<size_t, size_t>> m_followed; // (file, place) of writer calls followed
};

} // namespace pathMessages
