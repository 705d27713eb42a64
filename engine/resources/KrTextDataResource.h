#pragma once

#include "engine/resources/KrResource.h"

#include <string>

class KrStream;

// A named text of a vault, kept as the file's 8-bit bytes.
class KrTextDataResource : public KrResource {
public:
    // Name, id, then the text up to its NUL. A short read leaves the stream
    // failed, and the resource must then be discarded.
    explicit KrTextDataResource(KrStream& stream);

    int TypeId() const override { return TEXT_DATA; }
    const std::string& TypeName() const override { return TEXT_DATA_NAME; }
    KrTextDataResource* ToTextDataResource() override { return this; }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};
