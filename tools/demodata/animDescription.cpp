// The animation list and data/animations.bin.
#include "tools/demodata/animDescription.h"

#include "tools/demodata/descText.h"

#include <climits>
#include <filesystem>
#include <fstream>

namespace {

// Turns the text list into the binary file in two passes: animParseList reads the lines into
// records, then animFileBytes checks each record against the limits and encodes it. animMakeFile
// runs both and opens the output only when they succeed, so a bad list leaves an existing file
// untouched. The order of these words is also the index into sAnimRecord::flags and the order of
// the flag bytes, so the three must change together.
const char* const kAnimFlagWords[7] = {"flipX", "flipY", "stick", "loop", "reverse", "centred",
                                       "additive"};

// Shifting an unsigned copy gives the same bytes on any host and for negative values: 1000 becomes
// E8 03 00 00.
void AnimPutInt(std::string& out, int32_t value)
{
    const uint32_t u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

void AnimPutString(std::string& out, const std::string& text)
{
    // The length leaves out the closing 0 byte and must fit one byte, which the limits of
    // AnimRecordProblem ensure. "loop" takes six bytes, an empty string one.
    out.push_back(static_cast<char>(text.size()));
    if (!text.empty()) {
        out += text;
        out.push_back('\0');
    }
}

// An empty string when the record fits the file's limits, else what is wrong.
std::string AnimRecordProblem(const sAnimRecord& r)
{
    if (r.name.empty() || r.name.size() >= 50)
        return "the name must have 1 to 49 bytes";
    if (r.group.size() >= 10)
        return "the group must have fewer than 10 bytes";
    if (r.path.empty() || r.path.size() >= 100)
        return "the path must have 1 to 99 bytes";
    if (r.alpha.size() >= 128)
        return "the alpha name must have fewer than 128 bytes";
    // Up to 127 the frame byte reads the same whether it is taken as signed or unsigned.
    if (r.frames < 1 || r.frames > 127)
        return "frames must be 1 to 127";
    if (r.period < 0)
        return "the period must not be negative";
    return "";
}

} // namespace

bool animParseList(const std::string& text, std::vector<sAnimRecord>& records, std::string& error)
{
    for (const sDescLine& line : descLines(text)) {
        const std::vector<std::string>& t = line.tokens;
        const std::string where = descWhere(line.number);
        sAnimRecord r;
        int period = 0;
        // The token count is tested before t[4] and t[5] are touched. Any int passes here, as the
        // ranges are checked when encoding.
        if (t[0] != "anim" || t.size() < 6 || !descInt(t[4], r.frames, INT_MIN, INT_MAX) ||
            !descInt(t[5], period, INT_MIN, INT_MAX)) {
            error = where + "expected: anim <name> <group|-> <path> <frames> <period> [flags...]";
            return false;
        }
        r.name = t[1];
        r.group = t[2] == "-" ? "" : t[2];
        r.path = t[3];
        r.period = period;
        for (size_t k = 6; k < t.size(); ++k) {
            // rfind from position 0 matches only at the start of the token. A repeated alpha=
            // replaces the earlier name.
            if (t[k].rfind("alpha=", 0) == 0) {
                r.alpha = t[k].substr(6);
                continue;
            }
            bool known = false;
            for (int f = 0; f < 7; ++f)
                if (t[k] == kAnimFlagWords[f])
                    known = r.flags[f] = true;
            if (!known) {
                error = where + "unknown flag " + t[k];
                return false;
            }
        }
        records.push_back(r);
    }
    return true;
}

bool animFileBytes(const std::vector<sAnimRecord>& records, std::string& bytes, std::string& error)
{
    // After a failure bytes holds the records encoded so far and must not be used.
    bytes.clear();
    AnimPutInt(bytes, static_cast<int32_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        const sAnimRecord& r = records[i];
        const std::string problem = AnimRecordProblem(r);
        if (!problem.empty()) {
            // Counts records from 1, not lines of the list.
            error = "record " + std::to_string(i + 1) + " (" + r.name + "): " + problem;
            return false;
        }
        AnimPutString(bytes, r.name);
        AnimPutString(bytes, r.group);
        AnimPutString(bytes, r.path);
        AnimPutString(bytes, r.alpha);
        AnimPutInt(bytes, r.period);
        bytes.push_back(static_cast<char>(r.frames));
        for (bool flag : r.flags)
            bytes.push_back(flag ? 1 : 0);
    }
    return true;
}

bool animMakeFile(const std::string& text, const std::string& root, std::vector<std::string>& written,
                  std::string& error)
{
    std::vector<sAnimRecord> records;
    std::string bytes;
    if (!animParseList(text, records, error) || !animFileBytes(records, bytes, error))
        return false;
    const std::filesystem::path out = std::filesystem::path(root) / "data" / "animations.bin";
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A folder that could not be made is noticed here too: the stream did not open, so the write
    // failed.
    if (!file) {
        error = "cannot write " + out.string();
        return false;
    }
    written.push_back(out.string());
    return true;
}
