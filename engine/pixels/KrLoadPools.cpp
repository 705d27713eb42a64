#include "engine/pixels/KrLoadPools.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// Each thread that loads a vault has its own current pools: the loader thread
// and the main thread may load at the same time.
thread_local KrLoadPools* t_current = nullptr;

// Most units that bits of encoded data could describe, one unit per
// bitsEach bits.
std::uint64_t UnitsFromBits(std::uint64_t dataBytes, std::uint64_t bitsEach)
{
    if (dataBytes > std::numeric_limits<std::uint64_t>::max() / 8)
        return std::numeric_limits<std::uint64_t>::max() / bitsEach;
    return dataBytes * 8 / bitsEach;
}

} // namespace

KrLoadPool::~KrLoadPool()
{
    delete[] m_block;
}

bool KrLoadPool::Create(std::uint64_t count)
{
    delete[] m_block;
    m_block = nullptr;
    m_capacity = 0;
    m_used = 0;
    if (count == 0)
        return true;
    if (m_unit == 0 || count > std::numeric_limits<std::size_t>::max() / m_unit)
        return false;
    m_block = new (std::nothrow) std::uint8_t[count * m_unit];
    if (!m_block)
        return false;
    m_capacity = count;
    return true;
}

void* KrLoadPool::Take(std::uint64_t count)
{
    if (!m_block || count == 0 || count > m_capacity - m_used)
        return nullptr;
    void* p = m_block + m_used * m_unit;
    m_used += count;
    return p;
}

KrLoadPools::KrLoadPools()
    : m_pixels(PIXEL_UNIT), m_lines(LINE_UNIT), m_segments(SEGMENT_UNIT),
      m_pools{&m_pixels, &m_lines, &m_segments}
{
}

void KrLoadPools::Create(std::uint64_t pixels, std::uint64_t lines, std::uint64_t segments,
                         std::uint64_t dataBytes)
{
    m_heapFallbacks = 0;
    // A pool that cannot be had leaves the readers on the heap; the load goes on.
    m_pixels.Create(std::min(pixels, UnitsFromBits(dataBytes, 1)));
    m_lines.Create(std::min(lines, UnitsFromBits(dataBytes, 6)));
    m_segments.Create(std::min(segments, UnitsFromBits(dataBytes, 7)));
}

void* KrLoadPools::TakeCurrent(Kind kind, std::uint64_t count)
{
    KrLoadPools* pools = t_current;
    if (!pools || count == 0)
        return nullptr;
    void* p = pools->Pool(kind).Take(count);
    if (!p)
        ++pools->m_heapFallbacks;
    return p;
}

KrLoadPools* KrLoadPools::Current()
{
    return t_current;
}

KrLoadPools::Scope::Scope(KrLoadPools* pools) : m_previous(t_current)
{
    t_current = pools;
}

KrLoadPools::Scope::~Scope()
{
    t_current = m_previous;
}
