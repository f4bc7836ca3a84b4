// Node-animation descriptions: parsing into the writer's model and making the files.
#include "tools/demodata/anm2Description.h"

#include "tools/demodata/descText.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace {

// A node being described: the first key line of a channel drops its starting keys.
struct sAnm2Open {
    // Points into the sAnm2File being filled: its root, or an element of the parent's children or
    // symbol vector. Adding a child can move its siblings, but only the innermost open node gets
    // children, so the siblings are closed by then and no pointer to them is left on the stack.
    sAnm2Node* node;
    // Indexed by channel - 1. True once the description has given the channel a key of its own.
    std::array<bool, kAnm2Channels> keyed;
};

// The state a node has before its own lines are read: 13 channels, with starting keys in 5, 8, 9
// and 13 and the others empty. The name "-" means no name.
sAnm2Node anm2DrawnNode(const std::string& name)
{
    sAnm2Node node;
    node.name = name == "-" ? "" : name;
    node.channelCount = 13;
    for (int c : {5, 8, 13}) {
        sAnm2Key key;
        key.value = 1.0f;
        node.keys[c - 1].push_back(key);
    }
    // Index 8 is channel 9, the one that "colour" lines write to.
    sAnm2Key white;
    white.colour[0] = white.colour[1] = white.colour[2] = 255;
    node.keys[8].push_back(white);
    return node;
}

// Reads any decimal number, not only times: values, slopes and periods go through it too. On
// failure value is left as it was.
bool anm2Time(const std::string& token, float& value)
{
    double v = 0.0;
    if (!descNumber(token, v))
        return false;
    value = static_cast<float>(v);
    return true;
}

// Adds a key to channel (1..21) of the open node, in ascending time.
bool anm2AddKey(sAnm2Open& open, int channel, const sAnm2Key& key, std::string& error)
{
    // A new node has 13 channels, so a key for channel 14 needs a "channels" line before it.
    if (channel > open.node->channelCount) {
        error = "channel " + std::to_string(channel) + " is above the channel count";
        return false;
    }
    std::vector<sAnm2Key>& keys = open.node->keys[channel - 1];
    // The first key from the description replaces the starting key instead of joining it. After
    // "key 5 0 0.5" channel 5 holds only 0.5, and the next key line for it appends.
    if (!open.keyed[channel - 1]) {
        keys.clear();
        open.keyed[channel - 1] = true;
    }
    // Equal times are accepted, which allows a jump at one moment. Only going back in time is
    // refused.
    if (!keys.empty() && key.time < keys.back().time) {
        error = "keys of channel " + std::to_string(channel) + " must stand in ascending time";
        return false;
    }
    keys.push_back(key);
    return true;
}

// key <channel> <time> <value> [hold | ease a b c d] [random <amplitude>]
bool anm2KeyLine(const std::vector<std::string>& t, sAnm2Open& open, std::string& error)
{
    int channel = 0;
    sAnm2Key key;
    if (t.size() < 4 || !descInt(t[1], channel, 1, kAnm2Channels) || !anm2Time(t[2], key.time) ||
        !anm2Time(t[3], key.value)) {
        error = "key <channel 1-21> <time> <value> [hold | ease a b c d] [random <amplitude>]";
        return false;
    }
    // Options may stand in any order and be combined. hold and ease both set the mode, so the
    // later one wins.
    for (size_t i = 4; i < t.size(); ++i) {
        if (t[i] == "hold") {
            key.mode = 1;
        } else if (t[i] == "ease" && i + 4 < t.size() && anm2Time(t[i + 1], key.endSlope) &&
                   anm2Time(t[i + 2], key.endTangent) && anm2Time(t[i + 3], key.startSlope) &&
                   anm2Time(t[i + 4], key.startTangent)) {
            key.mode = 2;
            // Skips the four numbers of ease, and the loop's own step then passes the word itself.
            i += 4;
        } else if (t[i] == "random" && i + 1 < t.size() && anm2Time(t[i + 1], key.random)) {
            ++i;
        } else {
            // An option with missing or unreadable numbers also ends here, because its branch
            // above did not match.
            error = "unknown key option '" + t[i] + "'";
            return false;
        }
    }
    return anm2AddKey(open, channel, key, error);
}

// One line inside an open node; false with error when it is not one.
bool anm2NodeLine(const std::vector<std::string>& t, sAnm2Open& open, std::string& error)
{
    sAnm2Node& node = *open.node;
    const std::string& word = t[0];
    const size_t n = t.size();
    // Most words are tested together with their token count and number ranges. A known word with a
    // wrong count or value therefore falls through to the general message at the end.
    if (word == "sprite" && n == 4) {
        int width = 0, height = 0;
        if (!descInt(t[2], width, 1, 32767) || !descInt(t[3], height, 1, 32767)) {
            error = "sprite <file> <width> <height>";
            return false;
        }
        node.sprite = t[1];
        sAnm2Key w, h;
        w.value = static_cast<float>(width);
        h.value = static_cast<float>(height);
        // The size is stored as ordinary keys of channels 3 and 4, so the rules of anm2AddKey
        // apply: the channel count must be at least 4 and the times must ascend.
        return anm2AddKey(open, 3, w, error) && anm2AddKey(open, 4, h, error);
    }
    if (word == "frames" && n == 2 && descInt(t[1], node.frames, 1, 1000))
        return true;
    if (word == "kind" && n == 2 && descInt(t[1], node.kind, -1000, 1000))
        return true;
    if (word == "additive" && n == 1) {
        node.additive = true;
        return true;
    }
    if (word == "hidden" && n == 1) {
        node.hidden = true;
        return true;
    }
    if (word == "loop" && n == 2 && anm2Time(t[1], node.loopPeriod)) {
        node.loop = true;
        return true;
    }
    if (word == "align" && n == 3 && descInt(t[1], node.alignX, -1000, 1000) &&
        descInt(t[2], node.alignY, -1000, 1000))
        return true;
    if (word == "multiline" && n == 2 && descInt(t[1], node.multiLine, 0, 1))
        return true;
    if (word == "textstart" && n == 2 && anm2Time(t[1], node.textStart))
        return true;
    if (word == "chardelay" && n == 2 && anm2Time(t[1], node.charDelay))
        return true;
    if (word == "copies" && n == 2 && descInt(t[1], node.copies, 0, 100))
        return true;
    if (word == "clip" && n == 1) {
        node.clip = true;
        return true;
    }
    if (word == "inset" && n == 1) {
        node.texelInset = true;
        return true;
    }
    if (word == "text" && n == 2) {
        node.textKey = t[1];
        return true;
    }
    if (word == "font" && n == 2) {
        node.font = t[1];
        return true;
    }
    if (word == "channels" && n == 2 && descInt(t[1], node.channelCount, 0, kAnm2Channels)) {
        // Lowering the count drops starting keys but refuses to lose keys from the description.
        // "channels 8" empties channels 9 and 13. Raising the count again does not bring their
        // starting keys back.
        for (int c = node.channelCount; c < kAnm2Channels; ++c) {
            if (open.keyed[c]) {
                error = "channel " + std::to_string(c + 1) + " holds keys above the count";
                return false;
            }
            node.keys[c].clear(); // starting keys
        }
        return true;
    }
    if (word == "key")
        return anm2KeyLine(t, open, error);
    if (word == "colour") {
        sAnm2Key key;
        int rgb[3] = {0, 0, 0};
        // The sixth token is read only when it exists, and any word other than hold there is
        // refused below.
        const bool hold = n == 6 && t[5] == "hold";
        if ((n != 5 && !hold) || !anm2Time(t[1], key.time) || !descInt(t[2], rgb[0], 0, 255) ||
            !descInt(t[3], rgb[1], 0, 255) || !descInt(t[4], rgb[2], 0, 255)) {
            error = "colour <time> <r> <g> <b> [hold]";
            return false;
        }
        for (int i = 0; i < 3; ++i)
            key.colour[i] = static_cast<uint8_t>(rgb[i]);
        key.mode = hold ? 1 : 0;
        return anm2AddKey(open, 9, key, error);
    }
    if (word == "sound" && n == 3) {
        sAnm2Key key;
        if (!anm2Time(t[1], key.time)) {
            error = "sound <time> <name>";
            return false;
        }
        // A sound key carries its name as text, in channel 10.
        key.text = t[2];
        return anm2AddKey(open, 10, key, error);
    }
    error = "unknown or malformed line '" + word + "'";
    return false;
}

// Errors from making the folder are not reported on their own. They show up as a stream that could
// not be written.
bool anm2WriteBytes(const std::filesystem::path& path, const std::string& bytes,
                    std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

std::string anm2PlayListPath(const std::string& path)
{
    // Cuts the four letters "anm2" and keeps the dot: "ui/menu.anm2" becomes "ui/menu.apl". The
    // path must end in .anm2, which anm2ParseDescription has checked.
    return path.substr(0, path.size() - 4) + "apl";
}

// Keeps a stack of open nodes: "node" and "symbol" push, "end" pops, and any other node line goes
// to the top of the stack. file is reset first, and after a failure it holds whatever was read up
// to then.
bool anm2ParseDescription(const std::string& text, sAnm2File& file, std::string& error)
{
    file = sAnm2File();
    std::vector<sAnm2Open> open;
    bool haveRoot = false;
    for (const sDescLine& line : descLines(text)) {
        const std::vector<std::string>& t = line.tokens;
        const std::string where = descWhere(line.number);
        std::string why;
        if (t[0] == "anm2") {
            const std::string ext = ".anm2";
            // A path already set means a second "anm2" line. The size test comes before compare,
            // so the subtraction cannot wrap and a bare ".anm2" is refused.
            if (t.size() != 2 || !file.path.empty() || t[1].size() <= ext.size() ||
                t[1].compare(t[1].size() - ext.size(), ext.size(), ext) != 0) {
                error = where + "one line \"anm2 <path.anm2>\" per description";
                return false;
            }
            file.path = t[1];
        } else if (t[0] == "track") {
            sAplTrack track;
            // Tracks belong to the file, not to a node, so this line is accepted inside an open
            // node as well.
            if (t.size() != 4 || t[1] == "-" || !anm2Time(t[2], track.start) ||
                !anm2Time(t[3], track.end)) {
                error = where + "track <name> <start> <end>";
                return false;
            }
            track.name = t[1];
            file.tracks.push_back(track);
        } else if (t[0] == "node" || t[0] == "timing") {
            if (t.size() != 2) {
                error = where + t[0] + " <name>";
                return false;
            }
            sAnm2Node node = anm2DrawnNode(t[1]);
            if (t[0] == "timing") {
                // A timing node starts as a drawn one and is stripped of all channels and keys.
                node.channelCount = 0;
                for (std::vector<sAnm2Key>& keys : node.keys)
                    keys.clear();
            }
            sAnm2Node* placed = nullptr;
            if (!open.empty()) {
                if (t[0] == "timing") {
                    error = where + "a timing node is a root";
                    return false;
                }
                open.back().node->children.push_back(node);
                // The pointer must be to the stored copy, since the local node is gone after this
                // line of the description.
                placed = &open.back().node->children.back();
            } else if (!haveRoot) {
                file.root = node;
                placed = &file.root;
                haveRoot = true;
            } else {
                error = where + "a second root";
                return false;
            }
            // A timing root is never opened: it takes no "end" and no lines of its own, and a node
            // after it is refused as a second root.
            if (t[0] == "node")
                open.push_back(sAnm2Open{placed, {}});
        } else if (t[0] == "symbol") {
            // The symbol vector holds at most one element. The symbol is opened like a node and
            // needs its own "end".
            if (open.empty() || t.size() != 1 || !open.back().node->symbol.empty()) {
                error = where + "one \"symbol\" inside a node";
                return false;
            }
            sAnm2Node* owner = open.back().node;
            owner->symbol.push_back(anm2DrawnNode("Symbol"));
            open.push_back(sAnm2Open{&owner->symbol.back(), {}});
        } else if (t[0] == "end") {
            if (open.empty() || t.size() != 1) {
                error = where + "\"end\" without an open node";
                return false;
            }
            open.pop_back();
        } else if (open.empty()) {
            error = where + "'" + t[0] + "' outside a node";
            return false;
        } else if (!anm2NodeLine(t, open.back(), why)) {
            // anm2NodeLine does not know the line number, so its message gets the position here.
            error = where + why;
            return false;
        }
    }
    // Tested only at the end, because the "anm2" line may stand anywhere in the description.
    if (file.path.empty()) {
        error = "no \"anm2 <path.anm2>\" line";
        return false;
    }
    if (!haveRoot || !open.empty()) {
        // Without a root nothing was ever opened, so haveRoot alone tells the two errors apart.
        error = haveRoot ? "a node is not closed by \"end\"" : "no root node";
        return false;
    }
    return true;
}

bool anm2MakeAll(const std::string& text, const std::string& root,
                 std::vector<std::string>& written, std::string& error)
{
    sAnm2File file;
    if (!anm2ParseDescription(text, file, error))
        return false;
    const std::filesystem::path base(root);
    const std::string listPath = anm2PlayListPath(file.path);
    if (!anm2WriteBytes(base / file.path, anm2EncodeNode(file.root), error) ||
        !anm2WriteBytes(base / listPath, aplEncode(file.tracks), error))
        return false;
    // Both paths are reported only once both files have been written.
    written.push_back((base / file.path).string());
    written.push_back((base / listPath).string());
    return true;
}
