#pragma once

#include <cstdint>

// One block of count x unit bytes, handed out front to back and never
// compacted. Memory taken from it is freed only with the pool: its taker
// marks it as pool memory and skips it when it is destroyed.
class KrLoadPool {
public:
    explicit KrLoadPool(std::uint64_t unitBytes) : m_unit(unitBytes) {}
    ~KrLoadPool();
    KrLoadPool(const KrLoadPool&) = delete;
    KrLoadPool& operator=(const KrLoadPool&) = delete;

    // Replaces the block by one of count units; false (and no block) when the
    // memory cannot be had.
    bool Create(std::uint64_t count);
    // count units from the block, or null when the rest cannot hold them.
    void* Take(std::uint64_t count);

    std::uint64_t UnitBytes() const { return m_unit; }
    std::uint64_t Capacity() const { return m_capacity; }
    std::uint64_t Used() const { return m_used; }

private:
    std::uint64_t m_unit;
    std::uint8_t* m_block = nullptr;
    std::uint64_t m_capacity = 0;
    std::uint64_t m_used = 0;
};

// The three pools of one vault load. While a load runs its pools are the
// current pools of the loading thread; the frame and pixel-store readers take
// their memory through TakeCurrent and fall back to the heap (and free that
// memory themselves) when it returns null.
//
// The unit counts in a vault header are the file's totals of pixels, frame
// lines and line segments. In memory a line and a segment are each one
// LINE_UNIT / SEGMENT_UNIT sized record (a pointer and a few small fields on
// a 64-bit machine), aligned to 8 bytes.
class KrLoadPools {
public:
    enum Kind { PIXELS = 0, LINES = 1, SEGMENTS = 2 };
    static constexpr std::uint64_t PIXEL_UNIT = 4;
    static constexpr std::uint64_t LINE_UNIT = 16;
    static constexpr std::uint64_t SEGMENT_UNIT = 16;

    KrLoadPools();
    KrLoadPools(const KrLoadPools&) = delete;
    KrLoadPools& operator=(const KrLoadPools&) = delete;

    // Makes the three blocks. A header's counts are claims of a file that may
    // be damaged, so no pool gets more units than dataBytes (the bytes of the
    // records that follow the header) could describe at their densest: a
    // line takes at least 6 bits of a frame's bit stream, a segment 7, and
    // pixels are assumed to take at least 1 bit each (frames of one flat
    // colour take 0 and may exceed it; their excess comes from the heap).
    void Create(std::uint64_t pixels, std::uint64_t lines, std::uint64_t segments,
                std::uint64_t dataBytes);

    KrLoadPool& Pool(Kind kind) { return *m_pools[kind]; }
    const KrLoadPool& Pool(Kind kind) const { return *m_pools[kind]; }
    // How often a reader asked for memory that the pool could not give (and
    // so took it from the heap) while these pools were current.
    std::uint64_t HeapFallbacks() const { return m_heapFallbacks; }

    // count units from the current pool of that kind on this thread, or null
    // when no load is running here or the pool cannot serve the request.
    static void* TakeCurrent(Kind kind, std::uint64_t count);
    static KrLoadPools* Current();

    // Makes pools current on this thread for its lifetime, then restores the
    // pools that were current before.
    class Scope {
    public:
        explicit Scope(KrLoadPools* pools);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        KrLoadPools* m_previous;
    };

private:
    KrLoadPool m_pixels;
    KrLoadPool m_lines;
    KrLoadPool m_segments;
    KrLoadPool* m_pools[3];
    std::uint64_t m_heapFallbacks = 0;
};
