#include "platform/d3d8/Buffers.h"

#include "platform/d3d8/DeviceCore.h"

namespace d3d8 {

Buffer::Buffer(std::shared_ptr<DeviceCore> core, int bytes)
    : m_core(std::move(core)),
      m_bytes(static_cast<std::size_t>(bytes), 0)
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    ++m_core->defaultPoolResources;
}

Buffer::~Buffer()
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    --m_core->defaultPoolResources;
}

Result Buffer::Lock(int offset, int size, void** data)
{
    if (m_locked || !data || offset < 0 || size < 0 || offset > Size() || size > Size() - offset)
        return Result::InvalidCall;
    m_locked = true;
    *data = m_bytes.data() + offset;
    return Result::Ok;
}

Result Buffer::Unlock()
{
    if (!m_locked) return Result::InvalidCall;
    m_locked = false;
    return Result::Ok;
}

VertexBuffer::VertexBuffer(std::shared_ptr<DeviceCore> core, int bytes, std::uint32_t fvf)
    : Buffer(std::move(core), bytes),
      m_fvf(fvf)
{
}

VertexBuffer::~VertexBuffer()
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    if (m_core->stream == this) m_core->stream = nullptr;
}

IndexBuffer::~IndexBuffer()
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    if (m_core->indices == this) m_core->indices = nullptr;
}

}  // namespace d3d8
