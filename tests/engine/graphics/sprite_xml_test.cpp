// The description reader: elements, attributes by position, closing tags that end their line,
// values that end at '/', and integers read from values.
#include "engine/base/memAlloc.h"
#include "engine/graphics/gXmlLite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The document's tree as text: each element as "tag(attr=value,attr)" with its children in
// "[...]"; attribute 0 (the tag) without "=".
std::string Tree(const gXmlLite& doc, const gXmlLiteNode* node)
{
    std::string out = xmlAttributeName(doc, node, 0);
    out += "(";
    for (int i = 1; i < node->AttributeCount(); ++i) {
        out += i > 1 ? "," : "";
        out += xmlAttributeName(doc, node, i);
        if (node->Attribute(i)->value)
            out += std::string("=") + xmlAttributeText(doc, node, i);
    }
    out += ")";
    if (node->ChildCount()) {
        out += "[";
        for (int i = 0; i < node->ChildCount(); ++i)
            out += (i ? " " : "") + Tree(doc, node->Child(i));
        out += "]";
    }
    return out;
}

std::string Parse(const std::string& text)
{
    gXmlLite doc;
    void* bytes = memAlloc(text.size());
    std::memcpy(bytes, text.data(), text.size());
    if (!doc.LoadFromMemory(bytes, static_cast<int>(text.size())))
        return "<none>";
    return Tree(doc, &doc);
}

TEST(XmlLite, ParseTable)
{
    const struct {
        const char* text;
        const char* tree;
    } cases[] = {
        // Blank lines, then the declaration: it is the document, the atlas its first child.
        {"\r\n\n  <?xml version=\"1.0\"?>\n<atlas a=\"0\" b=\"0\" frameMs=\"100\">\n<row>\n"
         "<cell x=\"1\" y=\"2\"/>\n</row>\n</atlas>\n",
         "?xml(version=1.0,?)[atlas(a=0,b=0,frameMs=100)[row()[cell(x=1,y=2)]]]"},
        // Without a declaration the atlas is the document and its first row the first child.
        {"<atlas f=\"5\">\n<row>\n<cell a=\"1\"/>\n</row>\n</atlas>",
         "atlas(f=5)[row()[cell(a=1)]]"},
        {"<frame a=\"1\" b=\"2\"/>", "frame(a=1,b=2)"},
        {"<frame a=1 b = 2/>", "frame(a=1,b,=,2)"},
        // An empty quoted value: the skipped quotes let the next name become the value.
        {"<v e=\"\" f=9/>", "v(e=f,=9)"},
        // A closing tag ends its line: the element after it on that line is lost.
        {"<?xml?>\n<a>\n<b/>\n</a><c/>\n<d/>\n", "?xml?()[a()[b()] d()]"},
        // A '/' inside a value ends it and starts a new attribute.
        {"<?xml?>\n<p path=\"gfx/hero.png\" n=\"3\"/>", "?xml?()[p(path=gfx,/hero.png,n=3)]"},
        // Attributes over several lines: the line break becomes an attribute of its own.
        {"<?xml?>\n<cell x=\"1\"\n y=\"2\"/>", "?xml?()[cell(x=1,\n,y=2)]"},
        // Nested elements on one line; an element left open runs to the end of the data.
        {"<?xml?><a><b><c k=v/></b>\n</a>", "?xml?()[a()[b()[c(k=v)]]]"},
        {"<?xml?>\n<a>\n<b/>", "?xml?()[a()[b()]]"},
        {"   ", "()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.text), c.tree) << c.text;
}

TEST(XmlLite, IntegersAndTextsFromValues)
{
    const std::string text = "<v a=\"12.5\" b=\"-7\" c=\"+3\" d=\"abc\" e=- f=99999999999 "
                             "g=\"-99999999999\" h=0012/>";
    gXmlLite doc;
    void* bytes = memAlloc(text.size());
    std::memcpy(bytes, text.data(), text.size());
    ASSERT_TRUE(doc.LoadFromMemory(bytes, static_cast<int>(text.size())));
    const int expected[] = {12, -7, 3, 0, 0, 2147483647, -2147483647 - 1, 12};
    ASSERT_EQ(doc.AttributeCount(), 9);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(xmlAttributeInt(doc, &doc, i), expected[i - 1]) << i;
    EXPECT_STREQ(xmlAttributeText(doc, &doc, 1), "12.5");
    EXPECT_STREQ(xmlAttributeText(doc, &doc, 5), "-") << "a sign without digits";
    EXPECT_STREQ(xmlAttributeText(doc, &doc, 0), "") << "the tag has no value";
    EXPECT_STREQ(xmlAttributeText(doc, &doc, 42), "") << "no such attribute";
    EXPECT_EQ(xmlAttributeInt(doc, &doc, 42), 0);
    EXPECT_EQ(xmlValueInt(doc, 0), 0);
}

TEST(XmlLite, ValueTextsRotateThroughFourBuffersAndKeep255Bytes)
{
    const std::string text = "<v a=" + std::string(300, 'x') + " b=1 c=2 d=3 e=4/>";
    gXmlLite doc;
    void* bytes = memAlloc(text.size());
    std::memcpy(bytes, text.data(), text.size());
    ASSERT_TRUE(doc.LoadFromMemory(bytes, static_cast<int>(text.size())));
    EXPECT_EQ(std::strlen(xmlAttributeText(doc, &doc, 1)), 255u);
    const char* b = xmlAttributeText(doc, &doc, 2);
    xmlAttributeText(doc, &doc, 3);
    xmlAttributeText(doc, &doc, 4);
    xmlAttributeText(doc, &doc, 5);
    EXPECT_STREQ(b, "1") << "still valid after three more calls";
    xmlAttributeText(doc, &doc, 1);
    EXPECT_STRNE(b, "1") << "the fourth call after reuses the buffer";
}

TEST(XmlLite, NothingToReadIsNoDocument)
{
    gXmlLite doc;
    EXPECT_EQ(doc.Load(""), 0);
    EXPECT_EQ(doc.Load(nullptr), 0);
    EXPECT_EQ(doc.Load("no/such/file.xml"), 0);
    EXPECT_EQ(doc.LoadFromMemory(memAlloc(0), 0), 0);
}

TEST(XmlLite, DeepNestingNeedsNoDeepStack)
{
    const std::string text = "<?xml?>" + std::string(200000, '<');
    gXmlLite doc;
    void* bytes = memAlloc(text.size());
    std::memcpy(bytes, text.data(), text.size());
    ASSERT_TRUE(doc.LoadFromMemory(bytes, static_cast<int>(text.size())));
    const gXmlLiteNode* node = &doc;
    int depth = 0;
    while (node->ChildCount()) {
        node = node->Child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 200000);
}

} // namespace
