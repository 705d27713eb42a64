// Pixel collision of a dragged sprite: a 128 x 128 texture sprite moved
// pixel by pixel along a 300-pixel path, each step tested against 10
// colliders of the same size whose bounds it crosses. The opaque parts are
// discs that never touch, so every test scans its whole overlap: the
// worst case of a drag that collides with nothing.
#include "engine/KrStream.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrPixelCollision.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 128;
constexpr int kColliders = 10;
constexpr int kPath = 300;

template <typename T>
std::unique_ptr<T> Read(const std::string& payload)
{
    KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    return std::make_unique<T>(stream);
}

// A disc of radius 40 in the middle of the picture, opaque; the rest clear.
std::unique_ptr<KrTextureResource> DiscTexture()
{
    vaultwriter::Texture texture;
    texture.name = "DISC";
    texture.number = 1;
    texture.picture = vaultwriter::Picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            texture.picture.Set(
                x, y, vaultwriter::Pixel(255, 255, 255, dx * dx + dy * dy <= 1600 ? 255 : 0));
        }
    }
    std::string payload;
    vaultwriter::EncodeTexturePayload(texture, payload);
    return Read<KrTextureResource>(payload);
}

void BM_CollisionDrag(benchmark::State& state)
{
    const auto texture = DiscTexture();
    vaultwriter::TexFrame frame;
    frame.textureNumber = 1;
    frame.width = kSide;
    frame.height = kSide;
    std::string payload;
    vaultwriter::EncodeTexSpritePayload({"PIECE", 0, {{"NONE", 0, {frame}}}}, payload);
    const auto resource = Read<KrTexSpriteResource>(payload);
    resource->Actions()[0]->GetFrame(0)->ToTex()->SetTexture(texture.get());

    KrSprite dragged(resource.get());
    dragged.CalcTransform(0);
    std::vector<std::unique_ptr<KrSprite>> colliders;
    for (int i = 0; i < kColliders; ++i) {
        // Along the path, 100 pixels below it: the bounds overlap by 28 rows
        // and the discs stay 20 pixels apart.
        colliders.push_back(std::make_unique<KrSprite>(resource.get()));
        colliders.back()->SetPos(float(i * (kPath + kSide) / kColliders - kSide / 2), 100.0f,
                                 KR_ALL_WINDOWS);
        colliders.back()->CalcTransform(0);
    }

    int hits = 0;
    for (auto _ : state) {
        for (int step = 0; step < kPath; ++step) {
            for (const auto& collider : colliders)
                hits += spritePixelsOverlap(&dragged, collider.get(), -step, 0);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits"] = hits;
    state.counters["tests"] = benchmark::Counter(double(state.iterations()) * kPath * kColliders);
}

}  // namespace

BENCHMARK(BM_CollisionDrag)->Unit(benchmark::kMillisecond);
