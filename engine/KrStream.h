#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian reader over bytes in memory (a whole vault file is read into
// memory before it is parsed). Every read is checked: a read past the end
// fails, and the failure is sticky, so a record reader may read a whole
// structure and test Failed() once; values returned by a failed read are 0 or
// empty and must not be used. Counts and sizes are 64-bit, so products of
// values from the file cannot wrap.
//
// A record reader never allocates more than the bytes left could describe:
// it asks CheckCount (count, smallest size of one item) before it reserves
// room for count items read from the file.
//
// The stream does not own its bytes; they must outlive it and every stream
// made from it with Sub.
class KrStream {
public:
    // Empty: every read of one byte or more fails.
    KrStream();
    // offset is the position of data[0] in the file, so that Position() and
    // the failure text name file offsets also in a record's sub-stream.
    KrStream(const std::uint8_t* data, std::uint64_t size, std::uint64_t offset = 0);

    std::uint8_t ReadByte();
    std::uint16_t ReadLE16();
    std::uint32_t ReadLE32();
    // The same four bytes as ReadLE32, seen as two's complement.
    std::int32_t ReadSLE32();

    // A string ended by a NUL byte, which is consumed and not stored. Fails
    // (out empty) when no NUL comes before the end.
    bool ReadString(std::string& out);
    // count bytes into out, which must have room for them.
    bool ReadBytes(void* out, std::uint64_t count);
    // count bytes into a vector sized to them; nothing is allocated when the
    // stream holds fewer.
    bool ReadBytes(std::vector<std::uint8_t>& out, std::uint64_t count);
    // Consumes count bytes and returns where they lie (valid as long as the
    // underlying bytes); null on a short read.
    const std::uint8_t* Take(std::uint64_t count);
    bool Skip(std::uint64_t count);

    // The next size bytes as a stream of their own, consumed from this one.
    // On a short read this stream fails and the result is an empty, failed
    // stream.
    KrStream Sub(std::uint64_t size);

    // True when count items of at least bytesEach bytes each can still follow;
    // otherwise the stream fails with a text naming what. Call it before
    // allocating anything whose size comes from the file.
    bool CheckCount(std::uint64_t count, std::uint64_t bytesEach, const char* what);

    // Marks the stream failed for a reason the reader found in the content (a
    // value out of range). Only the first reason is kept.
    void Fail(const std::string& reason);

    bool Failed() const { return m_failed; }
    // Why the stream failed, with the file offset; empty while it has not.
    const std::string& Error() const { return m_error; }

    // File offset of the next byte.
    std::uint64_t Position() const { return m_offset + m_pos; }
    std::uint64_t Remaining() const { return m_size - m_pos; }
    std::uint64_t Size() const { return m_size; }
    // The next unread byte; Remaining() bytes are readable from it.
    const std::uint8_t* Cursor() const { return m_data + m_pos; }

private:
    bool Need(std::uint64_t count);

    const std::uint8_t* m_data;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
    std::uint64_t m_offset = 0;
    bool m_failed = false;
    std::string m_error;
};
