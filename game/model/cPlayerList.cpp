// The players list and its section in the per-user settings file.
#include "game/model/cPlayerList.h"

#include "engine/base/logMessage.h"
#include "engine/base/strConvert.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

#include <cstring>

cPlayerList gPlayerList;

namespace {

constexpr const char* kPlayersSection = "Players";
// A UTF-8 name: 10 UTF-16 units take at most 30 bytes.
constexpr int kPlayerUtf8Size = 64;

PlayerSelectedHook g_playerSelectedHook = nullptr;

char16_t playerFold(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - u'a' + u'A');
    return c == u'/' ? u'\\' : c;
}

bool samePlayerName(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b) {
        if (playerFold(*a) != playerFold(*b))
            return false;
        if (*a == 0)
            return true;
    }
}

// A name that gives back the same section and key names when the profile file is read again:
// no blank, "=", "[" or "]" anywhere, no ";" first (a comment) and no '"' first (dropped from
// the stored value).
bool playerNameReadsBack(const char16_t* name)
{
    if (name[0] == u';' || name[0] == u'"')
        return false;
    for (const char16_t* c = name; *c; ++c) {
        switch (*c) {
        case u' ': case u'\t': case u'\n': case u'\v': case u'\f': case u'\r':
        case u'=': case u'[': case u']':
            return false;
        default:
            break;
        }
    }
    return true;
}

// A name ending in "_" and a mode name names another player's mode section ("A_Normal" is
// player A's Normal progress).
bool playerNameIsModeSection(const char16_t* name)
{
    char utf8[kPlayerUtf8Size];
    strWideToUtf8Buf(name, utf8, sizeof(utf8));
    const int length = static_cast<int>(std::strlen(utf8));
    for (int m = 0; m < 3; ++m) {
        char suffix[16];
        const int n = strPrintf(suffix, sizeof(suffix), "_%s", gameModeName(m));
        if (length >= n && strCompareNoCase(utf8 + length - n, suffix) == 0)
            return true;
    }
    return false;
}

void playerNameToUtf8(const char16_t* name, char* buffer)
{
    strWideToUtf8Buf(name, buffer, kPlayerUtf8Size);
}

// Appends a name exactly: a slot's assignment keeps an old text that differs only in case.
void pushPlayerName(gSmallArray<gPlayerName, kMaxPlayers>& names, const char16_t* text)
{
    names.PushBack(gPlayerName());
    gPlayerName& slot = names.At(static_cast<unsigned>(names.Count() - 1));
    slot.Clear();
    slot.Append(text);
}

void playerSelected()
{
    if (g_playerSelectedHook)
        g_playerSelectedHook();
}

} // namespace

void gameSetPlayerSelectedHook(PlayerSelectedHook hook)
{
    g_playerSelectedHook = hook;
}

cPlayerList::cPlayerList() = default;
cPlayerList::~cPlayerList() = default;
cPlayerList::cPlayerList(cPlayerList&&) noexcept = default;
cPlayerList& cPlayerList::operator=(cPlayerList&&) noexcept = default;

const char16_t* cPlayerList::GetName(int index) const
{
    if (index < 0 || index >= names.Count())
        return u"";
    return names.At(static_cast<unsigned>(index)).c_str();
}

int cPlayerList::FindPlayer(const char16_t* playerName) const
{
    const int length = wstrLength(playerName);
    if (length < 1 || length > kMaxPlayerNameLength)
        return -1;
    for (int i = 0; i < names.Count(); ++i)
        if (samePlayerName(names.At(static_cast<unsigned>(i)).c_str(), playerName))
            return i;
    return -1;
}

bool cPlayerList::AddPlayer(const char16_t* playerName)
{
    const int length = wstrLength(playerName);
    if (length < 1 || length > kMaxPlayerNameLength || names.Count() >= kMaxPlayers)
        return false;
    if (FindPlayer(playerName) >= 0 || !playerNameReadsBack(playerName) ||
        playerNameIsModeSection(playerName))
        return false;
    pushPlayerName(names, playerName);
    return true;
}

void cPlayerList::Load()
{
    int release = 0;
    profileGetInt(kPlayersSection, "release", &release, 0);
    if (!release)
        return;
    names.Clear();
    int amount = 0;
    profileGetInt(kPlayersSection, "amount", &amount, 0);
    int stored = 0;
    profileGetInt(kPlayersSection, "current", &stored, 0);
    int index = -1;   // the stored current player's place in the names kept
    const int count = amount < kMaxPlayers ? amount : kMaxPlayers;
    for (int i = 0; i < count; ++i) {
        char key[16];
        strPrintf(key, sizeof(key), "player%d", i + 1);
        char utf8[256];
        utf8[0] = 0;
        profileGetString(kPlayersSection, key, utf8, sizeof(utf8), "");
        char16_t wide[kPlayerNameUnits + 1];
        strUtf8ToWideBuf(utf8, wide, kPlayerNameUnits + 1);
        // A name that would not read back names profile sections that break the profile file
        // for every player (a blank in a header stops its reading): left out.
        if (wide[0] && (!playerNameReadsBack(wide) || playerNameIsModeSection(wide))) {
            logPrint("[cPlayerList] %s of the players list is left out: its name would not read back",
                     key);
            continue;
        }
        if (i == stored)
            index = names.Count();
        pushPlayerName(names, wide);
    }
    const char16_t* name = GetName(index);
    const int length = wstrLength(name);
    if (index >= 0 && index < names.Count() && length >= 1 && length <= kMaxPlayerNameLength &&
        FindPlayer(name) >= 0)
        SelectPlayer(index);
    playerSelected();
}

void cPlayerList::Save()
{
    // One write at the end: a list saved key by key could be cut between its amount and its
    // names.
    profileSetInt(kPlayersSection, "release", 1, false);
    profileSetInt(kPlayersSection, "amount", names.Count(), false);
    for (int i = 0; i < names.Count(); ++i) {
        char key[16];
        strPrintf(key, sizeof(key), "player%d", i + 1);
        char utf8[kPlayerUtf8Size];
        playerNameToUtf8(GetName(i), utf8);
        profileSetString(kPlayersSection, key, utf8, false);
    }
    profileSetInt(kPlayersSection, "current", current, true);
    if (current >= 0)
        GetProfile()->SaveProfile(0);
}

void cPlayerList::MakeProfile()
{
    if (!m_profile)
        m_profile = std::make_unique<cProfile>();
    if (current < 0 || current >= names.Count())
        return;
    char utf8[kPlayerUtf8Size];
    playerNameToUtf8(GetName(current), utf8);
    m_profile->SetName(utf8);
    m_profile->ProfileLoad(0);
}

void cPlayerList::SelectPlayer(int index)
{
    if (index < 0 || index >= names.Count())
        return;
    if (current >= 0 && m_profile)
        m_profile->SaveProfile(0);
    if (index != current)
        m_profile.reset();
    current = index;
    MakeProfile();
    m_profile->ApplySettings();
    playerSelected();
}

void cPlayerList::SelectByName(const char16_t* playerName)
{
    const int index = FindPlayer(playerName);
    if (index >= 0)
        SelectPlayer(index);
}

void cPlayerList::RemoveName(int index)
{
    gSmallArray<gPlayerName, kMaxPlayers> kept;
    for (int i = 0; i < names.Count(); ++i)
        if (i != index)
            pushPlayerName(kept, GetName(i));
    names.Clear();
    for (int i = 0; i < kept.Count(); ++i)
        pushPlayerName(names, kept.At(static_cast<unsigned>(i)).c_str());
}

void cPlayerList::DeletePlayer(int index)
{
    if (index < 0 || index >= names.Count())
        return;
    char utf8[kPlayerUtf8Size];
    playerNameToUtf8(GetName(index), utf8);
    profileDeletePlayer(utf8);
    for (int m = 0; m < 3; ++m) {
        char section[kPlayerUtf8Size + 16];
        strPrintf(section, sizeof(section), "%s_%s", utf8, gameModeName(m));
        profileDeletePlayer(section);
    }
    RemoveName(index);
    if (current > 0 && current >= index)
        --current;
    m_profile.reset();
    if (names.Count() == 0) {
        current = -1;
        profileSave();
        iniFreeAll();
        return;
    }
    MakeProfile();
}

cProfile* cPlayerList::GetProfile()
{
    if (!m_profile)
        MakeProfile();
    return m_profile.get();
}
