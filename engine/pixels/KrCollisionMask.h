#pragma once

#include <cstdint>
#include <vector>

// One bit per pixel of a picture: rows of (width + 31) / 32 words, column c
// of a row being bit 31 - (c mod 32) of word c / 32, so that masks can be
// compared a word at a time. It records the scale it was made for.
class KrCollisionMask {
public:
    // All bits clear.
    KrCollisionMask(int width, int height, float scaleX, float scaleY);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int WordsPerRow() const { return m_wordsPerRow; }
    float ScaleX() const { return m_scaleX; }
    float ScaleY() const { return m_scaleY; }

    // Null for a row outside the mask.
    std::uint32_t* Row(int y);
    const std::uint32_t* Row(int y) const;

    // Positions outside the mask are ignored (Get reads them as clear).
    void Set(int x, int y);
    bool Get(int x, int y) const;
    // Sets columns first .. last (inclusive) of row y, clipped to the mask.
    void SetRun(int y, int first, int last);
    void SetAll();

private:
    int m_width;
    int m_height;
    int m_wordsPerRow;
    float m_scaleX;
    float m_scaleY;
    std::vector<std::uint32_t> m_words;
};
