// gXmlLite: the small XML reader of sprite descriptions. It keeps the whole file in memory
// and builds a tree of elements whose attributes are offsets into that text; it knows
// elements, attributes and closing tags, nothing else.
//
// Attribute 0 of an element is its tag name (no value); its real attributes follow as 1, 2,
// 3, ... The document is itself the first element of the file (normally the XML
// declaration), and every element after it at the top level becomes one of its children.
// Names end at tab, LF, CR, space, '"', '/', '=' or '>' (a name is at least one byte);
// values end at the same bytes, so a '/' inside a value starts a new attribute. A closing
// tag ends its line: the rest of that line is ignored. Malformed text is not reported.
#pragma once

#include <cstdint>
#include <vector>

struct sXmlLiteAttribute {
    uint32_t name;  // offset of the name in the file's bytes
    uint32_t value; // offset of the value; 0 = no value
};

class gXmlLiteNode {
public:
    gXmlLiteNode() = default;
    gXmlLiteNode(const gXmlLiteNode&) = delete;
    gXmlLiteNode& operator=(const gXmlLiteNode&) = delete;
    virtual ~gXmlLiteNode(); // frees the children (recursively) and the attributes

    int AttributeCount() const { return static_cast<int>(m_attributes.size()); } // tag included
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // The attribute at index (0 = the tag name), or null outside the element.
    const sXmlLiteAttribute* Attribute(int index) const;
    gXmlLiteNode* Child(int index) const; // null outside the element

    gXmlLiteNode* AddChild(); // an empty element appended
    void AddAttribute(uint32_t name, uint32_t value);

private:
    std::vector<sXmlLiteAttribute> m_attributes;
    std::vector<gXmlLiteNode*> m_children; // owned
};

class gXmlLite : public gXmlLiteNode {
public:
    gXmlLite() = default;
    ~gXmlLite() override; // frees the file's bytes

    // Reads the file through the file manager and parses it; non-zero when a document was
    // read, 0 for an empty path or an empty or missing file.
    int Load(const char* path);
    // The same over bytes taken over from the caller (a memAlloc block, freed in every case).
    int LoadFromMemory(void* bytes, int size);

    const char* Data() const { return m_data; }
    int Size() const { return m_size; }

private:
    void Parse();

    char* m_data = nullptr; // owned
    int m_size = 0;
};

// The value at offset copied into the next of four rotating 256-byte buffers (valid until the
// fourth call after); the copy stops at space, tab, '"', '/', '=' or '>' and keeps at most
// 255 bytes. Offset 0 (no value) gives "".
const char* xmlValueText(const gXmlLite& document, uint32_t offset);
// The integer at offset: spaces and tabs skipped, an optional sign, then decimal digits up to
// the first other byte (12.5 reads as 12; no digits read as 0; saturated at the int range).
int xmlValueInt(const gXmlLite& document, uint32_t offset);
// An element's attribute by index (0 = the tag name): its value as text and as an integer
// ("" and 0 for a missing attribute or value), and its name (a rotating buffer as above).
const char* xmlAttributeText(const gXmlLite& document, const gXmlLiteNode* node, int index);
int xmlAttributeInt(const gXmlLite& document, const gXmlLiteNode* node, int index);
const char* xmlAttributeName(const gXmlLite& document, const gXmlLiteNode* node, int index);
