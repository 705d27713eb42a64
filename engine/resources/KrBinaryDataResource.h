#pragma once

#include "engine/resources/KrResource.h"

#include <cstdint>
#include <string>
#include <vector>

class KrStream;

// A named block of bytes of a vault, kept as the file holds it.
class KrBinaryDataResource : public KrResource {
public:
    // Name, id, LE32 length, then that many bytes. A short read leaves the
    // stream failed, and the resource must then be discarded.
    explicit KrBinaryDataResource(KrStream& stream);

    int TypeId() const override { return BINARY_DATA; }
    const std::string& TypeName() const override { return BINARY_DATA_NAME; }
    KrBinaryDataResource* ToBinaryDataResource() override { return this; }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};
