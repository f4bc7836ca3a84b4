// Fuzz target: the sprite-description XML reader on arbitrary bytes; every name and value of
// the tree is then read as text and as an integer.
#include "engine/base/memAlloc.h"
#include "engine/graphics/gXmlLite.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    void* copy = memAlloc(size);
    if (size)
        std::memcpy(copy, data, size);
    gXmlLite doc;
    if (!doc.LoadFromMemory(copy, static_cast<int>(size)))
        return 0;
    std::vector<const gXmlLiteNode*> pending{&doc};
    while (!pending.empty()) {
        const gXmlLiteNode* node = pending.back();
        pending.pop_back();
        for (int i = 0; i <= node->AttributeCount(); ++i) {
            xmlAttributeName(doc, node, i);
            xmlAttributeText(doc, node, i);
            xmlAttributeInt(doc, node, i);
        }
        for (int i = 0; i < node->ChildCount(); ++i)
            pending.push_back(node->Child(i));
    }
    return 0;
}
