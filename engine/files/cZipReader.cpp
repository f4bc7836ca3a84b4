// The pack index: built once from the archive's central directory.
#include "engine/files/cZipReader.h"

#include "engine/app/appMessageBox.h"
#include "engine/base/logMessage.h"
#include "engine/base/strText.h"
#include "engine/files/cFileArchive.h"
#include "engine/files/filePath.h"
#include "engine/files/zipDirectory.h"
#include "platform/os/osFileStream.h"
#include "platform/os/osFolders.h"

#include <climits>

namespace {

constexpr const char* kPackCaption = "Respack error";

void showPackBox(const std::string& text)
{
    appMessageBoxOkCancel(kPackCaption, text.c_str(), nullptr, nullptr, nullptr);
}

// An entry's name as the index keeps it: A-Z lower-cased, "/" turned into "\".
void packKey(std::string_view name, std::string& key)
{
    key.assign(name);
    for (char& c : key) {
        if (c == '/')
            c = '\\';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

} // namespace

cZipReader::cZipReader() : m_name("data.zip") {}

cZipReader::~cZipReader() = default;

// Lower-cases the path but leaves its separators alone, so "Gfx\Hero.png" finds the key
// "gfx\hero.png" while "gfx/hero.png" does not. The pointer leads into the index and holds until
// the next Open clears it.
const cZipReader::tIndex::value_type* cZipReader::Find(const char* path) const
{
    if (!path)
        return nullptr;
    const auto it = m_entries.find(fsToLowerAscii(path).c_str());
    return it == m_entries.end() ? nullptr : &*it;
}

bool cZipReader::HasEntry(const char* path) const
{
    return Find(path) != nullptr;
}

// 0 can only mean absent, since empty entries are not indexed.
int cZipReader::GetEntrySize(const char* path) const
{
    const tIndex::value_type* found = Find(path);
    return found ? found->second.size : 0;
}

cFileBase* cZipReader::OpenEntry(const char* path) const
{
    const tIndex::value_type* found = Find(path);
    if (!found || !m_file)
        return nullptr;
    // The key is as long as the stored name, which the local header must repeat.
    const sEntry& entry = found->second;
    // The data position is worked out on opening, because the local header has an extra field
    // length of its own. The result counts from the window's start, hence the added m_offset
    // below.
    const int64_t data = zipStoredDataPosition(m_file.get(), m_offset, m_size, entry.localHeader,
                                               found->first.size());
    // A position that is not negative is at most m_size, so the subtraction cannot go below zero.
    if (data < 0 || entry.size > m_size - data)
        return nullptr;
    return new cFileArchive(m_file, m_offset + data, entry.size);
}

bool cZipReader::Open(const char* name, int offset, int size)
{
    if (name && name[0])
        m_name = name;
    if (offset > 0)
        m_offset = offset;
    if (size > 0)
        m_size = size;
    if (fsIsAbsolutePath(m_name.c_str())) {
        m_path = m_name;
    } else {
        // "data.zip" becomes ".\data.zip".
        m_path = kGameFolder;
        m_path.Append(m_name.c_str());
    }
    // The old index goes first, so a failed Open cannot leave entries of the previous pack behind.
    m_entries.clear();
    m_file.reset();
    return Index(name && name[0] ? name : m_name.c_str());
}

bool cZipReader::Index(const char* shownName)
{
    osFileStream* stream = osFileOpen(osPathFromEngine(m_path.c_str()).c_str(), kOsFileRead);
    // A null stream is let through: directory.Open refuses it, and both failures share one
    // message.
    if (stream) {
        // osFileClose runs when the last holder of the stream lets go, which may be after this
        // reader has dropped it.
        m_file.reset(stream, osFileClose);
        // A file of 1000 bytes with offset 200 gives a window of 800; an offset past the end gives
        // 0, which directory.Open refuses.
        if (m_size == 0) {
            const int64_t length = osFileSize(stream);
            m_size = length > m_offset ? length - m_offset : 0;
        }
    }
    cZipDirectory directory;
    if (!directory.Open(stream, m_offset, m_size)) {
        const std::string shown = fsPathForMessage(shownName);
        dbgPrintf("Failed to initialize resource pack: %s", shown.c_str());
        showPackBox("Failed to initialize resource pack: " + shown);
        m_file.reset();
        return false;
    }
    sZipRecord record;
    std::string key;
    while (directory.Next(record)) {
        if (record.method != 0) {
            char text[1024];
            strPrintf(text, sizeof(text), "Respack %s must be an archive with NO COMPRESSION",
                      fsPathForMessage(shownName).c_str());
            showPackBox(text);
            return false;
        }
        // Empty entries are not served; one that cannot fit in the window is not either.
        const uint64_t room = static_cast<uint64_t>(m_size);
        // Testing localHeader first keeps the subtraction from wrapping. With room 1000 and a
        // header at 900, a size of 200 exceeds the 100 left and is skipped. The INT_MAX test makes
        // the cast to int below lossless.
        if (record.size == 0 || record.size > INT_MAX || record.localHeader > room ||
            record.size > room - record.localHeader)
            continue;
        packKey(record.name, key);
        // Names that differ only in case or separator share a key, and the later record wins.
        m_entries.insert_or_assign(key, sEntry{record.localHeader, static_cast<int>(record.size)});
    }
    return true;
}
