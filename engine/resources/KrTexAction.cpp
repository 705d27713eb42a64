#include "engine/resources/KrTexAction.h"

#include "engine/resources/KrTex.h"

namespace {

// Flags, texture number, rectangle, offsets, advances and extra value.
constexpr unsigned kTexFrameBytes = 2 + 10 * 4;

}  // namespace

KrTexAction::KrTexAction(const std::string& name) : KrAction(name) {}

KrTexAction::KrTexAction(KrStream& stream)
{
    Read(stream, kTexFrameBytes);
}

KrRle* KrTexAction::AddFrame()
{
    return Append(new KrTex());
}

int KrTexAction::CloneFrame(int index)
{
    const KrTex* source = GetTexFrame(index);
    if (!source) return -1;
    KrTex* copy = new KrTex();
    source->CopyTexValuesTo(*copy);
    Append(copy);
    return FrameCount() - 1;
}

KrTex* KrTexAction::GetTexFrame(int index) const
{
    KrRle* frame = GetFrame(index);
    return frame ? frame->ToTex() : nullptr;
}
