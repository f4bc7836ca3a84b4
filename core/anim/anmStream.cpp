/*
 * Holds an animation file in memory and decodes integers, floats, texts and key blocks from it in
 * sequence. Running out of data sets one lasting flag, after which reads give neutral values, so
 * callers can test once after a whole item. Separate guard objects track the files and nodes being
 * read, through globals shared by all streams; this stops files that include themselves and limits
 * the nesting.
 */
#include "core/anim/anmStream.h"

#include "core/anim/N_Key.h"
#include "engine/base/gArray.h"
#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"
#include "engine/files/filePath.h"

#include <cstring>

// ---- Stream --------------------------------------------------------------------------------

cAnmStream::~cAnmStream()
{
    memFree(m_owned);
}

bool cAnmStream::Open(const char* path)
{
    memFree(m_owned);
    m_owned = nullptr;
    void* buffer = nullptr;
    const int size = path ? fileReadAll(path, &buffer) : 0;
    // The buffer is taken over whatever the size, so the next Open, SetBytes or the destructor
    // frees it.
    m_owned = static_cast<uint8_t*>(buffer);
    m_data = m_owned;
    m_size = size > 0 ? size : 0;
    m_position = 0;
    m_ended = false;
    return m_size > 0;
}

void cAnmStream::SetBytes(const void* data, int size)
{
    memFree(m_owned);
    m_owned = nullptr;
    // Only m_data points at the caller's bytes; m_owned stays null so that they are never freed
    // here.
    m_data = static_cast<const uint8_t*>(data);
    m_size = data && size > 0 ? size : 0;
    m_position = 0;
    m_ended = false;
}

bool cAnmStream::Holds(int size)
{
    if (Remaining() >= size)
        return true;
    m_ended = true;
    return false;
}

void cAnmStream::Skip(int count)
{
    if (count < 1 || m_ended)
        return;
    if (count > Remaining()) {
        // The position stays where it is; the flag alone makes Remaining give 0 from now on.
        m_ended = true;
        return;
    }
    m_position += count;
}

// ---- Reads ---------------------------------------------------------------------------------

int anmReadInt(cAnmStream* file)
{
    uint8_t b[4];
    if (!file || !file->Read(b, 4))
        return 0;
    // Built byte by byte, so the result does not depend on the machine's byte order: 0x10, 0x27,
    // 0, 0 gives 10000. The unsigned type keeps the shift by 24 out of the sign bit.
    return static_cast<int>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                            uint32_t(b[3]) << 24);
}

float anmReadFloat(cAnmStream* file)
{
    const uint32_t bits = static_cast<uint32_t>(anmReadInt(file));
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

int anmReadByte(cAnmStream* file)
{
    uint8_t b = 0;
    if (!file || !file->Read(&b, 1))
        return 0;
    return b;
}

char* anmReadString(cAnmStream* file, int length)
{
    if (!file || length < 1)
        return nullptr;
    // Checked before the allocation, so a corrupt length cannot request a huge block, and the read
    // below cannot fail.
    if (length > file->Remaining()) {
        file->End();
        return nullptr;
    }
    char* text = static_cast<char*>(memAlloc(static_cast<size_t>(length) + 1));
    file->Read(text, length);
    text[length] = 0;
    return text;
}

void anmReadKeys(cAnmStream* file, gArray<N_Key*>& keys)
{
    // The array's keys are owned through plain pointers, so they are deleted before the array is
    // emptied.
    for (N_Key* key : keys)
        delete key;
    keys.Clear();
    anmReadInt(file); // not used
    const int count = anmReadInt(file);
    for (int i = 0; i < count && file && file->Holds(kAnmMinKeyBytes); ++i) {
        N_Key* key = new N_Key();
        key->Read(file);
        // A key's text may be longer than the remaining data even though the 40-byte minimum was
        // there.
        if (file->IsEnded()) { // cut by the end of the data
            delete key;
            break;
        }
        keys.PushBack(key);
    }
}

// ---- Files and nodes being read ------------------------------------------------------------

namespace {

// The chain runs from here outwards through m_outer. These are plain globals without locking, so
// files are to be read on one thread at a time.
cAnmReadingFile* gAnmInnermostFile = nullptr;
int gAnmNestedFiles = 0;
int gAnmNodeDepth = 0;

// The path as compared: ASCII letters lower-cased, '\' turned into '/', leading "./" dropped.
char* anmReadingKey(const char* path)
{
    // "./Data\Hero.anm2" and "data/hero.anm2" give the same key. A "./" or "../" further inside
    // the path is not resolved.
    while (path[0] == '.' && (path[1] == '/' || path[1] == '\\'))
        path += 2;
    const size_t length = std::strlen(path);
    char* key = static_cast<char*>(memAlloc(length + 1));
    for (size_t i = 0; i <= length; ++i) {
        char c = path[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        key[i] = c == '\\' ? '/' : c;
    }
    return key;
}

} // namespace

cAnmReadingFile::cAnmReadingFile(const char* path)
{
    // Made before either refusal, so the destructor frees it in both cases.
    m_key = anmReadingKey(path ? path : "");
    for (const cAnmReadingFile* f = gAnmInnermostFile; f; f = f->m_outer)
        if (std::strcmp(f->m_key, m_key) == 0) {
            logMessage(0, "anm2: %s is already being read; not read again\n",
                       fsPathForMessage(path).c_str());
            return;
        }
    if (gAnmNestedFiles >= kAnmMaxNestedFiles) {
        logMessage(0, "anm2: %s nests more than %d files; not read\n",
                   fsPathForMessage(path).c_str(), kAnmMaxNestedFiles);
        return;
    }
    // The destructor restores this link, so guards must be destroyed in the reverse order of their
    // creation, as scoped locals are.
    m_outer = gAnmInnermostFile;
    gAnmInnermostFile = this;
    ++gAnmNestedFiles;
    m_entered = true;
}

cAnmReadingFile::~cAnmReadingFile()
{
    // A refused guard never joined the chain and must not remove anyone else from it.
    if (m_entered) {
        gAnmInnermostFile = m_outer;
        --gAnmNestedFiles;
    }
    memFree(m_key);
}

bool cAnmReadingNode::MayEnter(cAnmStream* file)
{
    if (gAnmNodeDepth < kAnmMaxNodeDepth)
        return true;
    // The stream is ended just below, so further refusals on the same stream log nothing.
    if (file && !file->IsEnded())
        logMessage(0, "anm2: nodes nest more than %d deep; the read stops\n", kAnmMaxNodeDepth);
    if (file)
        file->End();
    return false;
}

cAnmReadingNode::cAnmReadingNode(cAnmStream* file)
{
    if (!MayEnter(file))
        return;
    // Counted only once entry is granted, and undone by the destructor under the same condition.
    // The depth therefore returns to its former value on every way out of a scope.
    ++gAnmNodeDepth;
    m_entered = true;
}

cAnmReadingNode::~cAnmReadingNode()
{
    if (m_entered)
        --gAnmNodeDepth;
}
