#include "engine/resources/KrTexSpriteResource.h"

#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexAction.h"
#include "engine/resources/KrTextureResource.h"

KrTexSpriteResource::KrTexSpriteResource(KrStream& stream)
{
    Read(stream);
}

KrAction* KrTexSpriteResource::CreateAction(const std::string& name)
{
    return new KrTexAction(name);
}

KrAction* KrTexSpriteResource::CreateAction(KrStream& stream)
{
    return new KrTexAction(stream);
}

KrTexAction* KrTexSpriteResource::CreateActionFromTexture(KrTextureResource* texture)
{
    if (!texture) return nullptr;
    // A resampled texture holds the whole picture stretched: its frame is
    // the picture's size.
    const KrHWTexture* hardware = texture->HardwareTexture();
    const bool whole = hardware && !hardware->IsResampled();
    const int width = whole ? hardware->GetWidth() : texture->Width();
    const int height = whole ? hardware->GetHeight() : texture->Height();
    auto* action = new KrTexAction("fromPixels");
    auto* frame = static_cast<KrTex*>(action->AddFrame());
    frame->Create(nullptr, 0, 0, width, height, 0, 0, 0, 0, 0, texture->TextureNumber());
    frame->SetTexture(texture);
    return action;
}
