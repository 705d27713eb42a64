// The pool animation at 256 pieces (16 x 16) of a 256 x 256 texture sprite:
// the cost of starting it (cutting the sprite, placing the pieces, building
// 768 tweens) and of one frame while every piece moves, scales and turns
// (the tree's animation walk and transform walk).
//
// Needs an X display (run it under xvfb-run -a); without one it skips.
#include "engine/KrEngine.h"
#include "engine/KrStream.h"
#include "engine/nodes/KrImNodePoolAnimation.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kSide = 256;
constexpr int kCount = 16;

template <typename T>
std::unique_ptr<T> Read(const std::string& payload)
{
    KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    return std::make_unique<T>(stream);
}

// An OpenGL window with the engine and a texture sprite in its tree, for
// one benchmark; closed again afterwards.
struct PoolWindow {
    KrEngine* engine = nullptr;
    std::unique_ptr<KrTextureResource> texture;
    std::unique_ptr<KrTexSpriteResource> resource;
    KrSprite* sprite = nullptr;
    std::string error;

    PoolWindow()
    {
        if (!std::getenv("DISPLAY")) {
            error = "no X display (run under xvfb-run -a)";
            return;
        }
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetVideoSurface()) {
            error = "another benchmark holds the window; run with --benchmark_filter=Pool";
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video does not start: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_OPENGL);
        engine = screen ? new KrEngine(screen) : nullptr;
        if (!engine || !engine->initedSuccessFully()) {
            error = "no OpenGL window";
            return;
        }
        vaultwriter::Texture record;
        record.name = "PICTURE";
        record.number = 1;
        record.picture = vaultwriter::Picture(kSide, kSide, vaultwriter::Pixel(90, 160, 220));
        std::string payload;
        vaultwriter::EncodeTexturePayload(record, payload);
        texture = Read<KrTextureResource>(payload);
        vaultwriter::TexFrame frame;
        frame.textureNumber = 1;
        frame.width = kSide;
        frame.height = kSide;
        payload.clear();
        vaultwriter::EncodeTexSpritePayload({"PICTURE", 0, {{"NONE", 0, {frame}}}}, payload);
        resource = Read<KrTexSpriteResource>(payload);
        resource->Actions()[0]->GetFrame(0)->ToTex()->SetTexture(texture.get());
        sprite = new KrSprite(resource.get());
        sprite->SetPos(272.0f, 172.0f, KR_ALL_WINDOWS);
        engine->Tree()->AddNode(nullptr, sprite);
    }
    ~PoolWindow()
    {
        delete engine;
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Usable() const { return error.empty(); }
};

// Shatters outwards: every piece flies to a ring, grows or shrinks, turns,
// and fades; the pieces leave 0.5 s apart from first to last.
std::unique_ptr<KrImNodePoolAnimation> Shatter(KrEngine* engine)
{
    auto pool = std::make_unique<KrImNodePoolAnimation>(kCount, kCount, 0.4f, 0.4f, 0.0f, 10.0f,
                                                        0.5f, -2, false);
    pool->setEngine(engine);
    pool->setTessRandSeed(7);
    pool->set(KrImNodePoolAnimation::DST, AnimatedNode::POS, 400.0f, 300.0f, 200.0f, 400.0f);
    pool->set(KrImNodePoolAnimation::DST, AnimatedNode::SCALE, 0.5f, 1.5f);
    pool->set(KrImNodePoolAnimation::DST, AnimatedNode::ROTZ, -3.0f, -1.0f, 1.0f, 3.0f);
    KrColorTransform clear;
    clear.SetAlpha(0);
    pool->set(KrImNodePoolAnimation::DST, AnimatedNode::COLOR, clear, clear);
    return pool;
}

void BM_PoolAnimationStart(benchmark::State& state)
{
    PoolWindow window;
    if (!window.Usable()) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    auto pool = Shatter(window.engine);
    window.sprite->SetAnimation(pool.get());
    for (auto _ : state) {
        pool->start(window.sprite);
        state.PauseTiming();
        pool->stop();
        state.ResumeTiming();
    }
    window.sprite->SetAnimation(nullptr);
    state.counters["pieces"] = kCount * kCount;
}

void BM_PoolAnimationFrame(benchmark::State& state)
{
    PoolWindow window;
    if (!window.Usable()) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    auto pool = Shatter(window.engine);
    // Looping, so that every piece keeps all four tweens however long it runs.
    for (const int channel :
         {AnimatedNode::POS, AnimatedNode::SCALE, AnimatedNode::ROTZ, AnimatedNode::COLOR})
        pool->setLoop(KrImNodePoolAnimation::DST, channel, AnimatedNode::PING_PONG);
    window.sprite->SetAnimation(pool.get());
    pool->start(window.sprite);
    KrNodeTree* tree = window.engine->Tree();
    for (auto _ : state) {
        tree->Root()->UpdateAnimation(1.0f / 60.0f);
        tree->UpdateTransforms();
    }
    state.counters["tweens"] = pool->Tweens().Count();
    window.sprite->SetAnimation(nullptr);
}

}  // namespace

BENCHMARK(BM_PoolAnimationStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolAnimationFrame)->Unit(benchmark::kMicrosecond);
