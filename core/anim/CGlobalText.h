// The texts of node animations: one container for the run, which loads each text key once from
// the translation file (section "Comics") and hands out stable indexes.
#pragma once

#include "engine/base/gArray.h"

class CGraphFont;

// One text: its key, its section ("Comics") and the text read for them (none until loaded, or
// when the translation is empty or missing).
class CGlobalText {
public:
    explicit CGlobalText(const char* key); // the key copied when not empty
    virtual ~CGlobalText();
    CGlobalText(const CGlobalText&) = delete;
    CGlobalText& operator=(const CGlobalText&) = delete;

    // Frees the text; with a key, iniGetText(file, section, key, "") (the section "NULL" reads
    // the default section; "#" values go through the localisation); a non-empty result is kept.
    void LoadText(const char* file);

    char* m_key = nullptr;      // memAlloc
    char* m_section = nullptr;  // memAlloc; "Comics"
    char16_t* m_text = nullptr; // memAlloc
};

// A font record of the container (two texts and a counted font reference). Nothing makes one;
// the container deletes any it holds.
class CFont {
public:
    CFont() = default;
    virtual ~CFont(); // ReleaseFont, texts freed
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    void ReleaseFont(); // fontRelease; the reference becomes null

    char* m_name = nullptr;
    char* m_file = nullptr;
    CGraphFont* m_font = nullptr;
};

class CGlobalTextContainer {
public:
    // The first container made becomes gGlobalTexts.
    CGlobalTextContainer();
    virtual ~CGlobalTextContainer(); // Clear, the file name freed; gGlobalTexts cleared when it
                                     // is this one
    CGlobalTextContainer(const CGlobalTextContainer&) = delete;
    CGlobalTextContainer& operator=(const CGlobalTextContainer&) = delete;

    // The index of the text with that key (section "Comics"), added when absent; -1 for a null
    // or empty key.
    int FindOrAdd(const char* key);
    // A new text read from the file: its index (the text count before); -1 for a null or empty
    // key. The sorted index takes it at the place of its key, then section.
    int Add(const char* key);
    // The text at index; null outside the texts or when the file had none.
    const char16_t* GetText(int index) const;
    int Count() const { return m_texts.Count(); }
    void Clear(); // the sorted index emptied, every text and font deleted

    gArray<CGlobalText*> m_texts; // a text's index is its place here
    gArray<int> m_sorted;         // indexes by key, then section (bytes as unsigned values)
    gArray<CFont*> m_fonts;
    char* m_fileName = nullptr;   // "data\translation.ini"

private:
    // The first place in the sorted index whose text is not below (key, section).
    int LowerBound(const char* key, const char* section) const;
};

// The run's container (built with the program, destroyed at its end); null without one.
extern CGlobalTextContainer* gGlobalTexts;
