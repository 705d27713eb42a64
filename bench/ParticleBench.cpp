// A particle system at its cap of 500 particles: one update, and one draw of
// every particle into a software target (no display needed).
#include "engine/pixels/KrPaintInfo.h"
#include "engine/nodes/KrParticleSystem.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/KrStream.h"
#include "tools/particlewriter/ParticleWriter.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 256;

// An endless emitter of particles that live far longer than the run.
void FillToCap(KrParticleSystem& system)
{
    particlewriter::ParticleParameters p;
    p.blendWord = particlewriter::kNormalBlend;
    p.emissionRate = 100000;
    p.lifeMin = p.lifeMax = 1.0e6f;
    p.spread = 6.28f;
    p.speedMin = 1.0f;
    p.speedMax = 5.0f;
    p.radialMin = p.radialMax = 0.5f;
    p.tangentialMin = p.tangentialMax = 0.5f;
    p.sizeStart = 1.0f;
    p.sizeEnd = 2.0f;
    p.colorStart = {1.0f, 0.5f, 0.25f, 1.0f};
    p.colorEnd = {0.0f, 0.0f, 1.0f, 0.5f};
    const std::string bytes = particlewriter::Encode(p);
    system.LoadParameters(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "bench");
    system.SetLocal(true);
    system.SetPos(kSide / 2.0f, kSide / 2.0f, KR_ALL_WINDOWS);
    system.CalcTransform(0);
    system.Start();
    system.Update(0.01f);
}

void BM_ParticleUpdate(benchmark::State& state)
{
    KrParticleSystem system;
    FillToCap(system);
    for (auto _ : state) {
        system.Update(0.001f);
        benchmark::DoNotOptimize(system.GetParticle(0));
    }
    state.counters["particles"] = system.ParticleCount();
}

void BM_ParticleDraw(benchmark::State& state)
{
    std::string payload;
    vaultwriter::EncodeSpritePayload(
        {"SPARK", 1, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(vaultwriter::Picture(4, 4, vaultwriter::Pixel(255, 255, 255)))}}}},
        payload);
    KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    KrSpriteResource sprite(stream);

    KrParticleSystem system;
    FillToCap(system);
    system.SetSpriteResource(&sprite);
    std::vector<KrRGBA> pixels(kSide * kSide);
    auto target = KrPaintInfo::FromPixels(kSide, kSide, pixels.data());
    const KrRect clip(0, 0, kSide - 1, kSide - 1);
    for (auto _ : state) {
        system.Draw(target.get(), clip, 0);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["particles"] = system.ParticleCount();
}

BENCHMARK(BM_ParticleUpdate);
BENCHMARK(BM_ParticleDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
