// Owning texts: gString (8-bit, UTF-8 by convention) and gWString (16-bit, UTF-16).
// The array is never null once constructed (an empty text shares one terminator and
// allocates nothing; never write through c_str()); copies are deep; a gWString holds at
// most 65535 characters (longer texts are cut there).
#pragma once

class gWString;

class gString {
public:
    gString();
    gString(const char* text);                  // null gives an empty text
    gString(const char* text, int length);      // length bytes of text (no terminator needed)
    gString(const gString& other);
    gString& operator=(const gString& other);   // self-assignment changes nothing
    gString& operator=(const char* text);
    ~gString();

    static gString FromInt(int value);          // decimal text

    void AssignWide(const char16_t* text);      // converted to UTF-8
    void AssignWide(const gWString& text);
    void Append(const char* text);

    const char* c_str() const { return m_text; }
    operator const char*() const { return m_text; }
    int Length() const;
    bool IsEmpty() const { return m_text[0] == 0; }

private:
    void Set(const char* text, int length);

    char* m_text;
};

class gWString {
public:
    gWString();
    gWString(const char16_t* text);             // null gives an empty text
    gWString(const char16_t* text, int length); // length units of text (no terminator needed)
    gWString(const gWString& other);
    gWString& operator=(const gWString& other);
    gWString& operator=(const char16_t* text);
    ~gWString();

    void AssignUtf8(const char* text);          // converted to UTF-16
    void AssignUtf8(const gString& text);
    gWString operator+(const gWString& other) const;

    const char16_t* c_str() const { return m_text; }
    operator const char16_t*() const { return m_text; }
    int Length() const;
    bool IsEmpty() const { return m_text[0] == 0; }

private:
    void Set(const char16_t* text, int length);

    char16_t* m_text;
};

// A copy of path with separator appended, unless path is empty or already ends in
// "/" or "\".
gWString strAddTrailingSeparatorW(const char16_t* path, char16_t separator);
