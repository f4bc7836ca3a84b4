// An RGBA drawing surface for the demo images: text-free shapes blended source-over, with
// anti-aliased edges (4 x 4 samples per pixel). Coordinates are pixels, y down.
#pragma once
#include <string>

#include <cstddef>
#include <cstdint>
#include <vector>

struct sRgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class cCanvas {
public:
    cCanvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const sRgba& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    void Fill(sRgba c); // replaces every pixel
    void Set(int x, int y, sRgba c) { m_pixels[static_cast<size_t>(y) * m_width + x] = c; }
    void Rect(int x, int y, int w, int h, sRgba c);
    void Frame(int x, int y, int w, int h, int thickness, sRgba c);
    void Gradient(bool vertical, int x, int y, int w, int h, sRgba from, sRgba to);
    void Radial(double cx, double cy, double r, sRgba inner, sRgba outer);
    void Circle(double cx, double cy, double r, sRgba c);
    void Ring(double cx, double cy, double r, double thickness, sRgba c);
    void RoundRect(double x, double y, double w, double h, double radius, sRgba c);
    void Triangle(double x1, double y1, double x2, double y2, double x3, double y3, sRgba c);
    void Checker(int x, int y, int w, int h, int cell, sRgba a, sRgba b);
    // A decimal number in seven-segment digits; height is the digit height.
    void Digits(int x, int y, int height, int number, sRgba c);
    // Vertical strip of n equal frames: background gradient, border, a ball that moves
    // from left to right over the frames, and the frame number (1 first).
    bool Strip(int frames, sRgba from, sRgba to, sRgba ink);
    // One line of text in the bold DejaVu face, size pixels high, centred on cx with its line
    // top at top (ASCII and the Cyrillic block). False with error when the face cannot render it.
    bool Text(int cx, int top, int size, sRgba c, const std::string& text, std::string& error);

private:
    void Blend(int x, int y, sRgba c, double coverage);
    template <typename Inside>
    void Shape(double x0, double y0, double x1, double y1, sRgba c, Inside inside);

    int m_width, m_height;
    std::vector<sRgba> m_pixels;
};
