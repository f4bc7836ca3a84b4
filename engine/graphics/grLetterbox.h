// Letterbox geometry: the game screen scaled uniformly into the back buffer and centred.
#pragma once

struct sGrLetterbox {
    float scale;          // back-buffer pixels per game unit (x and y alike)
    int offsetX, offsetY; // back-buffer pixels left of and above the game screen
};

// For a back buffer of clientWidth x clientHeight: scale = clientHeight / gameHeight, or
// clientWidth / gameWidth when the game would be wider; offsets = nearest(rest) / 2 (towards 0).
// Sizes below 1 give scale 1 and no offsets.
sGrLetterbox grComputeLetterbox(int clientWidth, int clientHeight, int gameWidth, int gameHeight);
// Width of a side bar in game units: nearest(offsetX / scale).
int grLetterboxBarWidth(const sGrLetterbox& box);
