#pragma once

#include "platform/d3d8/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace d3d8 {

struct DeviceCore;

// Bytes the device draws from: vertices or 16-bit indices. Kept in memory;
// the device reads them when it draws, which a held lock forbids.
class Buffer {
public:
    Buffer(std::shared_ptr<DeviceCore> core, int bytes);
    virtual ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // size 0 locks from offset to the end. InvalidCall for a range outside
    // the buffer or a lock already held.
    Result Lock(int offset, int size, void** data);
    Result Unlock();
    bool IsLocked() const { return m_locked; }
    int Size() const { return static_cast<int>(m_bytes.size()); }
    const std::uint8_t* Data() const { return m_bytes.data(); }

protected:
    std::shared_ptr<DeviceCore> m_core;

private:
    std::vector<std::uint8_t> m_bytes;
    bool m_locked = false;
};

class VertexBuffer : public Buffer {
public:
    VertexBuffer(std::shared_ptr<DeviceCore> core, int bytes, std::uint32_t fvf);
    ~VertexBuffer() override;
    std::uint32_t VertexFormat() const { return m_fvf; }

private:
    std::uint32_t m_fvf;
};

class IndexBuffer : public Buffer {
public:
    using Buffer::Buffer;
    ~IndexBuffer() override;
};

}  // namespace d3d8
