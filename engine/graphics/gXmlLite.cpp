// The sprite-description XML reader: the element tree over the file's bytes.
#include "engine/graphics/gXmlLite.h"

#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"

#include <climits>
#include <vector>

namespace {

// Where names and values end.
bool IsNameEnd(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"' || c == '/' || c == '=' ||
           c == '>';
}
// Skipped before an element's content and between elements.
bool IsContentBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"';
}
// Skipped between attributes and after '='.
bool IsAttributeBlank(char c)
{
    return c == 0 || c == '\t' || c == ' ' || c == '"';
}
// Where a copied value ends.
bool IsValueTextEnd(char c)
{
    return c == ' ' || c == '\t' || c == '"' || c == '/' || c == '=' || c == '>';
}

char* NextBuffer()
{
    static char buffers[4][256];
    static int next = 0;
    next = (next + 1) & 3;
    return buffers[next];
}

// Copies from offset while keep(byte, index) holds, at most 255 bytes.
template <class Keep> const char* CopyAt(const gXmlLite& document, uint32_t offset, Keep keep)
{
    char* out = NextBuffer();
    int n = 0;
    if (offset > 0) {
        const char* data = document.Data();
        const int size = document.Size();
        for (int at = static_cast<int>(offset); at < size && n < 255 && keep(data[at], n); ++at)
            out[n++] = data[at];
    }
    out[n] = 0;
    return out;
}

} // namespace

// ---- Elements ----------------------------------------------------------------------------------

// Deep trees are freed without deep recursion: each node hands its children to a work list
// before it is deleted, so every destructor below the first finds none.
gXmlLiteNode::~gXmlLiteNode()
{
    std::vector<gXmlLiteNode*> pending;
    pending.swap(m_children);
    while (!pending.empty()) {
        gXmlLiteNode* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
        node->m_children.clear();
        delete node;
    }
}

const sXmlLiteAttribute* gXmlLiteNode::Attribute(int index) const
{
    return index >= 0 && index < AttributeCount() ? &m_attributes[index] : nullptr;
}

gXmlLiteNode* gXmlLiteNode::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? m_children[index] : nullptr;
}

gXmlLiteNode* gXmlLiteNode::AddChild()
{
    m_children.push_back(new gXmlLiteNode());
    return m_children.back();
}

void gXmlLiteNode::AddAttribute(uint32_t name, uint32_t value)
{
    m_attributes.push_back(sXmlLiteAttribute{name, value});
}

// ---- Document ----------------------------------------------------------------------------------

gXmlLite::~gXmlLite()
{
    memFree(m_data);
}

int gXmlLite::Load(const char* path)
{
    if (!path || !*path)
        return 0;
    void* bytes = nullptr;
    const int size = fileReadAll(path, &bytes);
    if (size <= 0)
        return 0;
    return LoadFromMemory(bytes, size);
}

int gXmlLite::LoadFromMemory(void* bytes, int size)
{
    if (!bytes || size <= 0) {
        memFree(bytes);
        return 0;
    }
    memFree(m_data);
    m_data = static_cast<char*>(bytes);
    m_size = size;
    Parse();
    return 1;
}

// The element rules, with an explicit stack of open elements in place of recursion so that
// deep nesting cannot exhaust the program's stack. Ending the document's own element (a
// closing tag or "/>" at the top) ends the parse.
void gXmlLite::Parse()
{
    const char* d = m_data;
    const int end = m_size;
    int at = 0;
    while (at < end && (d[at] == ' ' || d[at] == '\t' || d[at] == '\r' || d[at] == '\n' || !d[at]))
        ++at;
    ++at; // the first other byte is taken as the '<' of the first element

    std::vector<gXmlLiteNode*> open{this};
    while (at < end && !open.empty()) {
        gXmlLiteNode* current = open.back();
        while (at < end && IsContentBlank(d[at]))
            ++at;
        if (at >= end)
            break;
        if (d[at] == '<') {
            if (at + 1 < end && d[at + 1] == '/') { // closing tag: the rest of its line goes
                while (at < end && d[at] != '\r' && d[at] != '\n')
                    ++at;
                open.pop_back();
                continue;
            }
            open.push_back(current->AddChild());
            ++at;
            continue;
        }
        // The attribute part of the current element.
        for (;;) {
            while (at < end && IsAttributeBlank(d[at]))
                ++at;
            if (at >= end)
                return;
            if (d[at] == '>') { // the content follows
                ++at;
                break;
            }
            if (d[at] == '/' && at + 1 < end && d[at + 1] == '>') { // the element is complete
                at += 2;
                open.pop_back();
                break;
            }
            const int name = at++;
            while (at < end && !IsNameEnd(d[at]))
                ++at;
            int value = 0;
            if (at < end && d[at] == '=') {
                ++at;
                while (at < end && IsAttributeBlank(d[at]))
                    ++at;
                value = at;
                while (at < end && !IsNameEnd(d[at]))
                    ++at;
            }
            current->AddAttribute(static_cast<uint32_t>(name), static_cast<uint32_t>(value));
        }
    }
}

// ---- Values ------------------------------------------------------------------------------------

const char* xmlValueText(const gXmlLite& document, uint32_t offset)
{
    return CopyAt(document, offset, [](char c, int) { return !IsValueTextEnd(c); });
}

int xmlValueInt(const gXmlLite& document, uint32_t offset)
{
    if (offset == 0)
        return 0;
    const char* d = document.Data();
    const int end = document.Size();
    int at = static_cast<int>(offset);
    while (at < end && (d[at] == ' ' || d[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < end && (d[at] == '-' || d[at] == '+'))
        negative = d[at++] == '-';
    long long value = 0;
    for (; at < end && d[at] >= '0' && d[at] <= '9'; ++at) {
        value = value * 10 + (d[at] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

const char* xmlAttributeText(const gXmlLite& document, const gXmlLiteNode* node, int index)
{
    const sXmlLiteAttribute* a = node ? node->Attribute(index) : nullptr;
    return xmlValueText(document, a ? a->value : 0);
}

int xmlAttributeInt(const gXmlLite& document, const gXmlLiteNode* node, int index)
{
    const sXmlLiteAttribute* a = node ? node->Attribute(index) : nullptr;
    return xmlValueInt(document, a ? a->value : 0);
}

const char* xmlAttributeName(const gXmlLite& document, const gXmlLiteNode* node, int index)
{
    const sXmlLiteAttribute* a = node ? node->Attribute(index) : nullptr;
    return CopyAt(document, a ? a->name : 0, [](char c, int n) { return n == 0 || !IsNameEnd(c); });
}
