// A particle parameter file, then the system it sets up run for a while and
// drawn in software with a small sprite.
#include "engine/KrRect.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrParticleSystem.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrSpriteResource.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "tools/particlewriter/ParticleWriter.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <vector>

namespace fuzz {
namespace {

KrSpriteResource* spark()
{
    static KrResourceVault vault;
    static KrSpriteResource* sprite = [] {
        vaultwriter::VaultWriter writer;
        writer.AddSprite({"SPARK", 1, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(
                                                        vaultwriter::Picture(3, 3, vaultwriter::Pixel(255, 200, 100)))}}}});
        const std::string bytes = writer.Bytes();
        vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "spark.dat");
        return vault.Resources().empty() ? nullptr : vault.Resources().front()->ToSpriteResource();
    }();
    return sprite;
}

void run(const std::uint8_t* data, std::size_t size)
{
    quietLog();
    constexpr int side = 32;
    std::vector<KrRGBA> pixels(side * side);
    std::unique_ptr<KrPaintInfo> target = KrPaintInfo::FromPixels(side, side, pixels.data());
    const KrRect clip(0, 0, side - 1, side - 1);

    KrParticleSystem::SeedRandom(7);
    for (bool local : {false, true}) {
        KrParticleSystem system;
        system.SetLocal(local);
        system.SetSpriteResource(spark());
        system.LoadParameters(data, size, "fuzz.psi");
        system.SetPos(16.0f, 16.0f, KR_ALL_WINDOWS);
        system.Start();
        for (int step = 0; step < 8; ++step) {
            system.Update(step == 3 ? 5.0f : 0.05f);
            system.CalcTransform(0);
            system.Draw(target.get(), clip, 0);
        }
        system.StopEmission();
        system.Update(1.0f);
    }
}

std::vector<std::string> seeds()
{
    using particlewriter::ParticleParameters;
    ParticleParameters steady;
    steady.emissionRate = 40;
    steady.lifeMin = 0.5f;
    steady.lifeMax = 1.5f;
    steady.speedMin = 10.0f;
    steady.speedMax = 30.0f;
    steady.spread = 3.0f;
    ParticleParameters burst = steady;
    burst.blendWord = particlewriter::kNormalBlend;
    burst.emitterLife = 0.2f;
    burst.emissionRate = 500;
    burst.gravityMin = -5.0f;
    burst.gravityMax = 5.0f;
    burst.radialMin = 1.0f;
    burst.tangentialMax = 2.0f;
    burst.sizeEnd = 3.0f;
    burst.spinEnd = 6.0f;
    burst.colorEnd = {0.2f, 0.4f, 1.0f, 0.0f};
    burst.colorVariation = 0.5f;
    burst.alphaVariation = 0.3f;
    burst.relative = 1;
    return {particlewriter::Encode(steady), particlewriter::Encode(burst)};
}

}  // namespace

extern const Target kParticleTarget{"particles", run, seeds};

}  // namespace fuzz
