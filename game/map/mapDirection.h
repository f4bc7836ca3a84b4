// The eight screen directions of a vector: 0 up, 1 up-right, 2 right, 3 down-right, 4 down,
// 5 down-left, 6 left, 7 up-left (y grows downwards).
#pragma once

// The sector of the vector's angle, 45 degrees each, centred on the directions; the zero vector
// gives 2. The angle's constants (6.28 for a turn, 57.32484 degrees per radian) are kept as the
// walkers have always used them.
int mapDirectionFromVector(float dx, float dy);
