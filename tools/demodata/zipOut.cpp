/*
 * Writes a zip archive through minizip, one entry per Add call; a failed entry is remembered in
 * m_ok, so that Close can report it together with the result of finishing the archive.
 */
#include "tools/demodata/zipOut.h"

#include <minizip/zip.h>

ZipOut::ZipOut(const std::string& path) : m_zip(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}

ZipOut::~ZipOut()
{
    Close();
}

bool ZipOut::Add(const std::string& name, const std::string& bytes, bool deflate)
{
    if (!m_zip)
        return false;
    zip_fileinfo info = {};
    info.tmz_date.tm_year = 2024; // a fixed date: reproducible archives
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    const int method = deflate ? Z_DEFLATED : 0;
    const int level = deflate ? Z_BEST_COMPRESSION : 0;
    bool ok = zipOpenNewFileInZip64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    method, level, 0) == ZIP_OK;
    if (ok && !bytes.empty())
        ok =
            zipWriteInFileInZip(m_zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The close call stands first so that it runs even after a failed write.
    ok = zipCloseFileInZip(m_zip) == ZIP_OK && ok;
    m_ok = m_ok && ok;
    return ok;
}

bool ZipOut::Close()
{
    if (!m_zip)
        return false;
    const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
    // Null makes a second Close, such as the destructor's, do nothing.
    m_zip = nullptr;
    return closed && m_ok;
}
