#pragma once

#include <cstdint>

class KrResource;
class KrStream;

// Turns one vault record into a resource. Keeps no state, so loads on
// several threads may use it at once.
class KrResourceFactory {
public:
    KrResourceFactory() = default;
    virtual ~KrResourceFactory() = default;
    KrResourceFactory(const KrResourceFactory&) = delete;
    KrResourceFactory& operator=(const KrResourceFactory&) = delete;

    // The process-wide factory, made on first use and never destroyed, so a
    // load still running while the program exits does not lose it.
    static KrResourceFactory& Instance();

    // A new resource of record type read from stream, which holds exactly
    // the record's payload of size bytes; null for a type that no record
    // holds. Null also when the reader failed: the resource is deleted and
    // the stream tells why (Failed(), Error()).
    virtual KrResource* Create(std::int32_t type, std::uint32_t size, KrStream& stream);
};
