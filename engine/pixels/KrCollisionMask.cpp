#include "engine/pixels/KrCollisionMask.h"

#include <cstddef>

KrCollisionMask::KrCollisionMask(int width, int height, float scaleX, float scaleY)
    : m_width(width > 0 ? width : 0),
      m_height(height > 0 ? height : 0),
      m_wordsPerRow((m_width + 31) / 32),
      m_scaleX(scaleX),
      m_scaleY(scaleY),
      m_words(static_cast<std::size_t>(m_wordsPerRow) * static_cast<std::size_t>(m_height), 0u)
{
}

std::uint32_t* KrCollisionMask::Row(int y)
{
    if (y < 0 || y >= m_height) return nullptr;
    return m_words.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_wordsPerRow);
}

const std::uint32_t* KrCollisionMask::Row(int y) const
{
    return const_cast<KrCollisionMask*>(this)->Row(y);
}

void KrCollisionMask::Set(int x, int y)
{
    std::uint32_t* row = Row(y);
    if (!row || x < 0 || x >= m_width) return;
    row[x / 32] |= 0x80000000u >> (x % 32);
}

bool KrCollisionMask::Get(int x, int y) const
{
    const std::uint32_t* row = Row(y);
    if (!row || x < 0 || x >= m_width) return false;
    return (row[x / 32] & (0x80000000u >> (x % 32))) != 0;
}

void KrCollisionMask::SetRun(int y, int first, int last)
{
    std::uint32_t* row = Row(y);
    if (!row) return;
    if (first < 0) first = 0;
    if (last >= m_width) last = m_width - 1;
    for (int x = first; x <= last; ++x) row[x / 32] |= 0x80000000u >> (x % 32);
}

void KrCollisionMask::SetAll()
{
    for (int y = 0; y < m_height; ++y) SetRun(y, 0, m_width - 1);
}
