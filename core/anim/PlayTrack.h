// A named time range of a node animation, read from the play list beside its ".anm2" file.
#pragma once

class cAnmStream;

class PlayTrack {
public:
    PlayTrack() = default;
    virtual ~PlayTrack(); // frees the three texts
    PlayTrack(const PlayTrack&) = delete;
    PlayTrack& operator=(const PlayTrack&) = delete;

    // Frees the texts, then reads the name, the second and the third text (each an int length
    // and that many bytes; none for a length below 1), the start and the end. Nothing for a
    // null stream.
    void Read(cAnmStream* file);
    PlayTrack* Clone() const; // copies of the texts, start and end

    char* m_name = nullptr;       // compared case-sensitively
    char* m_thirdText = nullptr;  // read and copied, not used
    char* m_secondText = nullptr; // read and copied, not used
    float m_start = -1.0f;        // seconds
    float m_end = -1.0f;
};

