// The run's node-animation texts, read once per key.
#include "core/anim/CGlobalText.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"

#include <cstring>

// Constant initialisation makes this null before the constructor of gRunTexts tests it, whatever
// order the dynamic initialisers run in.
CGlobalTextContainer* gGlobalTexts = nullptr;

namespace {

constexpr const char* kAnmTextSection = "Comics";
constexpr const char* kAnmTextFile = "data\\translation.ini";
constexpr int kAnmTextCapacity = 200;
constexpr int kAnmFontCapacity = 10;

// The container of the run: built before main, destroyed after it.
CGlobalTextContainer gRunTexts;

// strcmp compares the bytes as unsigned values; a null text sorts first.
int anmCompareText(const char* a, const char* b)
{
    // Gives -1 when only a is null (0 - 1), 1 when only b is null and 0 when both are, so null
    // texts keep a consistent order.
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    return std::strcmp(a, b);
}

} // namespace

CGlobalText::CGlobalText(const char* key)
{
    // A null or empty key leaves m_key null, which LoadText takes as nothing to read.
    if (key && *key)
        strAssign(&m_key, key);
    strAssign(&m_section, kAnmTextSection);
}

CGlobalText::~CGlobalText()
{
    strFree(&m_key);
    strFree(&m_section);
    memFree(m_text);
}

void CGlobalText::LoadText(const char* file)
{
    // The old text goes first and the pointer is nulled, so the early returns below leave no text
    // rather than a freed one.
    memFree(m_text);
    m_text = nullptr;
    if (!m_key)
        return;
    const char* section = m_section && std::strcmp(m_section, "NULL") != 0 ? m_section : nullptr;
    const char16_t* text = iniGetText(file, section, m_key, u"");
    const int length = wstrLength(text);
    if (length == 0)
        return;
    // The extra unit carries the terminator: 5 characters take 6 units, 12 bytes.
    m_text = static_cast<char16_t*>(memAlloc(sizeof(char16_t) * (static_cast<size_t>(length) + 1)));
    std::memcpy(m_text, text, sizeof(char16_t) * (static_cast<size_t>(length) + 1));
}

CFont::~CFont()
{
    ReleaseFont();
    strFree(&m_name);
    strFree(&m_file);
}

void CFont::ReleaseFont()
{
    fontRelease(m_font);
    m_font = nullptr;
}

CGlobalTextContainer::CGlobalTextContainer()
{
    m_texts.Reserve(kAnmTextCapacity);
    m_sorted.Reserve(kAnmTextCapacity);
    m_fonts.Reserve(kAnmFontCapacity);
    strAssign(&m_fileName, kAnmTextFile);
    // A later container does not displace the first, and the destructor clears the pointer just
    // for the container it names.
    if (!gGlobalTexts)
        gGlobalTexts = this;
}

CGlobalTextContainer::~CGlobalTextContainer()
{
    Clear();
    strFree(&m_fileName);
    if (gGlobalTexts == this)
        gGlobalTexts = nullptr;
}

// Binary search over [lo, hi): places before lo are below the wanted pair, places from hi on are
// not. With keys A, C, E and D wanted, mid 1 (C) sets lo to 2, mid 2 (E) sets hi to 2, and 2 is
// returned, the place to insert D.
int CGlobalTextContainer::LowerBound(const char* key, const char* section) const
{
    int lo = 0, hi = m_sorted.Count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const CGlobalText* text = m_texts[m_sorted[mid]];
        int order = anmCompareText(text->m_key, key);
        if (order == 0)
            order = anmCompareText(text->m_section, section);
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int CGlobalTextContainer::FindOrAdd(const char* key)
{
    if (!key || !*key)
        return -1;
    const int place = LowerBound(key, kAnmTextSection);
    // The place may be past the end or hold a greater text, so a match must be confirmed.
    if (place < m_sorted.Count()) {
        const CGlobalText* text = m_texts[m_sorted[place]];
        if (anmCompareText(text->m_key, key) == 0 &&
            anmCompareText(text->m_section, kAnmTextSection) == 0)
            return m_sorted[place];
    }
    return Add(key);
}

int CGlobalTextContainer::Add(const char* key)
{
    if (!key || !*key)
        return -1;
    CGlobalText* text = new CGlobalText(key);
    // A key without a translation still gets its record, so FindOrAdd finds it next time and does
    // not read the file again.
    text->LoadText(m_fileName);
    const int index = m_texts.Count();
    // The search finishes before index enters m_sorted, so it does not meet an index whose text is
    // still to be appended. Add does not look for duplicates; an equal key goes in front of the
    // older one.
    m_sorted.Insert(LowerBound(text->m_key, text->m_section), index);
    m_texts.PushBack(text);
    return index;
}

const char16_t* CGlobalTextContainer::GetText(int index) const
{
    if (index < 0 || index >= m_texts.Count())
        return nullptr;
    // The container's text keeps ownership: the pointer is valid until Clear or another LoadText
    // of that text.
    return m_texts[index]->m_text;
}

// Indexes handed out earlier lose their meaning here, as new texts are numbered from 0 again.
void CGlobalTextContainer::Clear()
{
    m_sorted.Clear();
    for (CGlobalText* text : m_texts)
        delete text;
    m_texts.Clear();
    for (CFont* font : m_fonts)
        delete font;
    m_fonts.Clear();
}
