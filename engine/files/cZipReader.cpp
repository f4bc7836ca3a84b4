// The pack index: built once by walking the archive's entries.
#include "engine/files/cZipReader.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/logMessage.h"
#include "engine/base/strText.h"
#include "engine/files/cFileArchive.h"
#include "engine/files/filePath.h"
#include "engine/files/zipApi.h"
#include "platform/os/osFileStream.h"
#include "platform/os/osFolders.h"

#include <climits>
#include <vector>

namespace {

constexpr const char* kCaption = "Respack error";

void showBox(const std::string& text)
{
    appMessageBoxOkCancel(kCaption, text.c_str(), nullptr, nullptr, nullptr);
}

} // namespace

cZipReader::cZipReader() : m_name("data.zip") {}

const cZipReader::sEntry* cZipReader::Find(const char* path) const
{
    if (!path)
        return nullptr;
    const auto it = m_entries.find(fsToLowerAscii(path).c_str());
    return it == m_entries.end() ? nullptr : &it->second;
}

bool cZipReader::HasEntry(const char* path) const
{
    return Find(path) != nullptr;
}

int cZipReader::GetEntrySize(const char* path) const
{
    const sEntry* entry = Find(path);
    return entry ? entry->size : 0;
}

cFileBase* cZipReader::OpenEntry(const char* path) const
{
    const sEntry* entry = Find(path);
    if (!entry)
        return nullptr;
    osFileStream* stream = osFileOpen(osPathFromEngine(m_window.path.c_str()).c_str(), kOsFileRead);
    if (!stream)
        return nullptr;
    auto* file = new cFileArchive(stream, m_window.offset + entry->dataPosition, entry->size);
    file->Seek(0);
    return file;
}

bool cZipReader::Open(const char* name, int offset, int size)
{
    if (name && name[0])
        m_name = name;
    if (offset > 0)
        m_window.offset = offset;
    if (size > 0)
        m_window.size = size;
    if (fsIsAbsolutePath(m_name.c_str())) {
        m_window.path = m_name;
    } else {
        m_window.path = kGameFolder;
        m_window.path.Append(m_name.c_str());
    }
    m_entries.clear();
    return Index(name && name[0] ? name : m_name.c_str());
}

bool cZipReader::Index(const char* shownName)
{
    zlib_filefunc64_def functions;
    zipFillWindowFunctions(&functions, &m_window);
    unzFile zip = unzOpen2_64(m_window.path.c_str(), &functions);
    if (!zip) {
        dbgPrintf("Failed to initialize resource pack: %s", shownName);
        showBox(std::string("Failed to initialize resource pack: ") + shownName);
        return false;
    }
    bool complete = true;
    std::vector<char> entryName;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            continue; // an entry that does not open is skipped
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzCloseCurrentFile(zip);
            continue;
        }
        if (info.compression_method != 0) {
            char text[1024];
            strPrintf(text, sizeof(text), "Respack %s must be an archive with NO COMPRESSION",
                      shownName);
            showBox(text);
            unzCloseCurrentFile(zip);
            complete = false;
            break;
        }
        entryName.assign(info.size_filename + 1, '\0');
        unzGetCurrentFileInfo64(zip, nullptr, entryName.data(),
                                static_cast<uLong>(entryName.size()), nullptr, 0, nullptr, 0);
        const int64_t position = zipGetCurrentDataPos(zip);
        const uint64_t length = info.uncompressed_size;
        // Empty entries are not served; a damaged one that would run past the window is not.
        if (length != 0 && length <= INT_MAX && position >= 0 &&
            static_cast<uint64_t>(position) + length <= static_cast<uint64_t>(m_window.size)) {
            const gString key = fsToBackslashes(entryName.data(), true);
            m_entries[key.c_str()] = {position, static_cast<int>(length)};
        }
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return complete;
}
