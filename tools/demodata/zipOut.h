// Zip archives written by the demo-data maker through minizip, with a fixed entry date so
// that the same input gives the same bytes.
#pragma once

#include <string>

class ZipOut {
public:
    explicit ZipOut(const std::string& path); // creates or empties the file
    ~ZipOut();                                // closes the archive
    ZipOut(const ZipOut&) = delete;
    ZipOut& operator=(const ZipOut&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    // Adds an entry, stored as it is or deflated; false on a write error.
    bool Add(const std::string& name, const std::string& bytes, bool deflate);
    bool Close(); // true when every entry and the end were written

private:
    void* m_zip;
    bool m_ok = true;
};
