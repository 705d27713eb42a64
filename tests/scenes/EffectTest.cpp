// The effects' commands, for every kind of effect, from an idle and from a
// running task, and what each kind does while its task runs.
#include "app/SoundManager.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/nodes/KrNodeTree.h"
#include "scenes/AnimationEffect.h"
#include "scenes/AnimationManager.h"
#include "scenes/ParticleEffect.h"
#include "scenes/SoundEffect.h"
#include "tests/support/RecordingSoundSystem.h"
#include "tools/particlewriter/ParticleWriter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Phase = TimedTask::Phase;

const char* const kSoundPath = "data/sound/ping.ogg";

bool loadParticles(KrParticleSystem& system, float emitterLife)
{
    particlewriter::ParticleParameters p;
    p.emissionRate = 20;
    p.emitterLife = emitterLife;
    p.lifeMin = p.lifeMax = 10.0f;
    p.speedMin = p.speedMax = 30.0f;
    const std::string bytes = particlewriter::Encode(p);
    return system.LoadParameters(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "test");
}

void loadXml(KrImNode& node, const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_NE(document.RootElement(), nullptr) << xml;
    node.LoadFromXML(document.RootElement(), nullptr);
}

// A working folder with an animation group, a sound manager on the recording
// layer, and a tree holding the effect under test beside the node "door".
class EffectTest : public soundtest::SoundManagerFixture {
protected:
    void SetUp() override
    {
        SoundManagerFixture::SetUp();
        temp.makeFolder("data/animations");
        testsupport::putFileText(temp.file("data/animations/doors.xml"),
                                  "<AnimationGroup name=\"doors\">"
                                  "<o object=\"open\"><k time=\"0\"/><k time=\"1\" x=\"50\"/></o>"
                                  "</AnimationGroup>");
        animations.loadFile("doors.xml");
        start();
        root = new KrImNode();
        door = new KrImNode();
        door->SetNodeName("door");
        tree.AddNode(nullptr, root);
        tree.AddNode(root, door);
    }

    void TearDown() override
    {
        tree.DeleteNode(root);
        SoundManagerFixture::TearDown();
    }

    SoundEffect* addSound(const std::string& attributes)
    {
        auto* effect = new SoundEffect(manager.get());
        loadXml(*effect, "<SoundEffect name=\"fx\" " + attributes + "/>");
        tree.AddNode(root, effect);
        return effect;
    }

    ParticleEffect* addParticles(float emitterLife)
    {
        auto* effect = new ParticleEffect();
        EXPECT_TRUE(loadParticles(*effect, emitterLife));
        tree.AddNode(root, effect);
        return effect;
    }

    AnimationEffect* addAnimation(const std::string& attributes)
    {
        auto* effect = new AnimationEffect(&animations);
        loadXml(*effect, "<AnimationEffect name=\"fx\" " + attributes + "/>");
        tree.AddNode(root, effect);
        effect->ResolveLinks(root);
        return effect;
    }

    // Frames of the updated tree.
    void frames(int count, float dt = 0.1f)
    {
        for (int i = 0; i < count; ++i) root->UpdateAnimation(dt);
    }

    bool soundPlaying() { return !journal.playing(kSoundPath).empty(); }

    AnimationManager animations;
    KrNodeTree tree{nullptr, {KrRect(0, 0, 99, 99)}};
    KrImNode* root = nullptr;
    KrImNode* door = nullptr;
};

// One effect of a kind, with the sign that its work is going on: a sound
// playing, particles being emitted, the animation running on its node.
struct Subject {
    TimedTask* task;
    KrImNode* node;
    std::function<bool()> working;
};

enum Kind { SOUND, CYCLED_PARTICLES, FINITE_PARTICLES, ANIMATION };

const char* kindName(Kind kind)
{
    const char* names[] = {"SoundEffect", "endless ParticleEffect", "finite ParticleEffect", "AnimationEffect"};
    return names[kind];
}

struct CommandCase {
    Kind kind;
    const char* command;
    bool fromRunning;
    Phase phase;
    bool working;
};

TEST_F(EffectTest, CommandsOnEveryKind)
{
    const CommandCase cases[] = {
        // From an idle task.
        {SOUND, "start", false, Phase::Starting, true},
        {SOUND, "show", false, Phase::Starting, true},
        {SOUND, "restart", false, Phase::Starting, true},
        {SOUND, "start_if_cycled", false, Phase::Idle, false},
        {SOUND, "stop", false, Phase::Finished, false},
        {SOUND, "hide", false, Phase::Finished, false},
        {SOUND, "Start", false, Phase::Idle, false},
        {CYCLED_PARTICLES, "start", false, Phase::Starting, true},
        {CYCLED_PARTICLES, "show", false, Phase::Starting, true},
        {CYCLED_PARTICLES, "restart", false, Phase::Starting, true},
        {CYCLED_PARTICLES, "start_if_cycled", false, Phase::Starting, true},
        {CYCLED_PARTICLES, "stop", false, Phase::Finished, false},
        {CYCLED_PARTICLES, "hide", false, Phase::Finished, false},
        {CYCLED_PARTICLES, "scene_active", false, Phase::Idle, false},
        {FINITE_PARTICLES, "start", false, Phase::Starting, true},
        {FINITE_PARTICLES, "start_if_cycled", false, Phase::Idle, false},
        {ANIMATION, "start", false, Phase::Starting, true},
        {ANIMATION, "show", false, Phase::Starting, true},
        {ANIMATION, "restart", false, Phase::Starting, true},
        {ANIMATION, "start_if_cycled", false, Phase::Idle, false},
        {ANIMATION, "stop", false, Phase::Finished, false},
        {ANIMATION, "hide", false, Phase::Finished, false},
        // From a running task.
        {SOUND, "stop", true, Phase::Finished, false},
        {SOUND, "hide", true, Phase::Finished, false},
        {SOUND, "restart", true, Phase::Starting, true},
        {SOUND, "start_if_cycled", true, Phase::Running, true},
        {CYCLED_PARTICLES, "stop", true, Phase::Finished, false},
        {CYCLED_PARTICLES, "hide", true, Phase::Finished, false},
        {CYCLED_PARTICLES, "restart", true, Phase::Starting, true},
        {CYCLED_PARTICLES, "show", true, Phase::Starting, true},
        {FINITE_PARTICLES, "start_if_cycled", true, Phase::Running, true},
        {FINITE_PARTICLES, "hide", true, Phase::Finished, false},
        // The animation task ends in its first step; the animation runs on.
        {ANIMATION, "stop", true, Phase::Finished, true},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " \"" + c.command + "\"" + (c.fromRunning ? " running" : ""));
        Subject subject;
        switch (c.kind) {
        case SOUND: {
            SoundEffect* effect = addSound("resource=\"ping.ogg\" cycled=\"1\"");
            subject = {effect, effect, [this] { return soundPlaying(); }};
            break;
        }
        case CYCLED_PARTICLES:
        case FINITE_PARTICLES: {
            ParticleEffect* effect = addParticles(c.kind == CYCLED_PARTICLES ? -1.0f : 5.0f);
            subject = {effect, effect, [effect] { return effect->EmitterAge() != KrParticleSystem::NOT_EMITTING; }};
            break;
        }
        case ANIMATION: {
            AnimationEffect* effect = addAnimation("resource=\"doors_open\" node=\"door\"");
            subject = {effect, effect, [this] { return door->GetAnimation() != nullptr; }};
            break;
        }
        }
        if (c.fromRunning) {
            subject.node->HandleCommand("start");
            frames(2);
            if (c.kind != ANIMATION) {
                ASSERT_EQ(subject.task->getPhase(), Phase::Running);
            }
        }
        subject.node->HandleCommand(c.command);
        EXPECT_EQ(subject.task->getPhase(), c.phase);
        EXPECT_EQ(subject.working(), c.working);
        tree.DeleteNode(subject.node);
        door->SetAnimation(nullptr);
        journal.plays.clear();
    }
}

TEST_F(EffectTest, TaskRunsOnlyWhileTheNodeIsUpdated)
{
    ParticleEffect* effect = addParticles(-1.0f);
    effect->HandleCommand("start");
    frames(2);
    ASSERT_EQ(effect->getPhase(), Phase::Running);
    const int count = effect->ParticleCount();
    ASSERT_GT(count, 0);

    tree.RemoveNode(effect);
    frames(5);
    EXPECT_EQ(effect->ParticleCount(), count);
    tree.AddNode(root, effect);
    frames(1);
    EXPECT_EQ(effect->ParticleCount(), count + 2);
}

// Once its task has ended, by a command or with the emitter's life, no
// particle is born and those alive move on to the end of their lives (10 s).
TEST_F(EffectTest, ParticlesOfAnEndedTaskLiveOutTheirLives)
{
    for (const char* command : {"hide", "stop"}) {
        SCOPED_TRACE(command);
        ParticleEffect* effect = addParticles(-1.0f);
        effect->HandleCommand("start");
        frames(3);
        const int count = effect->ParticleCount();
        ASSERT_GT(count, 0);
        const KrParticleSystem::Particle before = effect->GetParticle(0);
        effect->HandleCommand(command);
        frames(3);
        EXPECT_EQ(effect->ParticleCount(), count) << "none born, none dead yet";
        const KrParticleSystem::Particle after = effect->GetParticle(0);
        EXPECT_TRUE(after.x != before.x || after.y != before.y) << "they move on";
        EXPECT_GT(after.age, before.age);
        EXPECT_TRUE(effect->IsVisible(0));
        frames(100);
        EXPECT_EQ(effect->ParticleCount(), 0);
        EXPECT_EQ(effect->getPhase(), Phase::Finished);
        tree.DeleteNode(effect);
    }
}

TEST_F(EffectTest, UseEmitterLifeEndsTheTaskWithTheEmitter)
{
    const struct {
        const char* attribute;
        bool uses;
    } cases[] = {{"useEmitterLife=\"1\"", true}, {"useEmitterLife=\"true\"", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        ParticleEffect effect;
        loadXml(effect, std::string("<ParticleEffect name=\"p\" ") + c.attribute + "/>");
        EXPECT_EQ(effect.usesEmitterLife(), c.uses);
    }

    ParticleEffect* effect = addParticles(0.5f);
    effect->setUseEmitterLife(true);
    effect->HandleCommand("start");
    frames(5);
    EXPECT_EQ(effect->getPhase(), Phase::Running);
    frames(1);
    EXPECT_EQ(effect->getPhase(), Phase::Finished);
    EXPECT_GT(effect->ParticleCount(), 0);
    frames(100);
    EXPECT_EQ(effect->ParticleCount(), 0) << "those alive lived out their lives";
}

TEST_F(EffectTest, SoundPlaysOnceOrLoopedAndEndsWithItsChannel)
{
    SoundEffect* once = addSound("resource=\"ping.ogg\"");
    SoundEffect* looped = addSound("resource=\"ping.ogg\" cycled=\"2\"");
    EXPECT_FALSE(once->isCycled());
    EXPECT_TRUE(looped->isCycled());
    EXPECT_EQ(once->getResource(), "ping.ogg");

    once->HandleCommand("start");
    ASSERT_EQ(journal.plays.size(), 1u);
    EXPECT_EQ(journal.plays[0].loopCount, 0);
    looped->HandleCommand("start");
    ASSERT_EQ(journal.plays.size(), 2u);
    EXPECT_EQ(journal.plays[1].loopCount, -1);

    frames(3);
    EXPECT_EQ(once->getPhase(), Phase::Running);
    journal.plays[0].playing = false;  // the one-shot sound has ended
    frames(1);
    EXPECT_EQ(once->getPhase(), Phase::Finished);
    EXPECT_EQ(looped->getPhase(), Phase::Running);
}

TEST_F(EffectTest, RestartStopsTheRunningSoundAndPlaysAgain)
{
    SoundEffect* effect = addSound("resource=\"ping.ogg\" cycled=\"1\"");
    effect->HandleCommand("start");
    frames(2);
    effect->HandleCommand("restart");
    ASSERT_EQ(journal.plays.size(), 2u);
    EXPECT_FALSE(journal.plays[0].playing);
    EXPECT_TRUE(journal.plays[1].playing);
    // A second start does not leave the first play looping unreachable.
    effect->HandleCommand("start");
    EXPECT_EQ(journal.playing(kSoundPath).size(), 1u);
}

TEST_F(EffectTest, SoundEffectLetsGoOfItsSoundWhenDeleted)
{
    const int interfaceSounds = journal.liveSounds;
    SoundEffect* effect = addSound("resource=\"ping.ogg\" cycled=\"1\"");
    effect->HandleCommand("start");
    ASSERT_EQ(journal.liveSounds, interfaceSounds + 1);
    tree.DeleteNode(effect);
    EXPECT_FALSE(soundPlaying());
    EXPECT_EQ(journal.liveSounds, interfaceSounds);
}

TEST_F(EffectTest, SoundEffectWithoutASound)
{
    journal.missingFiles.insert("data/sound/gone.ogg");
    SoundEffect* missing = addSound("resource=\"gone.ogg\"");
    SoundEffect* unnamed = addSound("resource=\"\"");
    EXPECT_EQ(logged("ERROR: SoundEffect::loadFromXML - no resource provided"), 1);
    for (SoundEffect* effect : {missing, unnamed}) {
        EXPECT_FALSE(effect->hasSound());
        effect->HandleCommand("start");
        frames(2);
        EXPECT_EQ(effect->getPhase(), Phase::Finished);
    }
    EXPECT_TRUE(journal.plays.empty());
}

TEST_F(EffectTest, AnimationEffectPlaysItsOwnCopyOnTheNode)
{
    AnimationEffect* first = addAnimation("resource=\"doors_open\" node=\"door\"");
    AnimationEffect* second = addAnimation("resource=\"doors_open\" node=\":::door\"");
    ASSERT_EQ(first->getTarget(), door);
    ASSERT_EQ(second->getTarget(), door);
    ASSERT_NE(first->getAnimation(), nullptr);
    EXPECT_NE(first->getAnimation(), second->getAnimation());

    first->HandleCommand("start");
    EXPECT_EQ(door->GetAnimation(), first->getAnimation());
    frames(6);
    EXPECT_EQ(first->getPhase(), Phase::Finished);
    EXPECT_NEAR(door->X(0), 30.0f, 0.1f);
}

TEST_F(EffectTest, AnimationEffectWithMissingLinksTouchesNothing)
{
    AnimationEffect* effect = addAnimation("resource=\"doors_shut\" node=\"window\"");
    EXPECT_EQ(logged("ERROR: AnimationEffectfx can't find animation resource with name doors_shut (not exist or not in scenes.xml)"),
              1);
    EXPECT_EQ(logged("ERROR: AnimationEffectfx can't find node with name window"), 1);
    effect->HandleCommand("start");
    EXPECT_EQ(effect->getPhase(), Phase::Starting);
    EXPECT_EQ(door->GetAnimation(), nullptr);
}

TEST_F(EffectTest, AnimationEffectAndItsNodeMayGoInEitherOrder)
{
    AnimationEffect* effect = addAnimation("resource=\"doors_open\" node=\"door\"");
    effect->HandleCommand("start");
    ASSERT_NE(door->GetAnimation(), nullptr);
    tree.DeleteNode(effect);
    EXPECT_EQ(door->GetAnimation(), nullptr);
    frames(2);

    effect = addAnimation("resource=\"doors_open\" node=\"door\"");
    effect->HandleCommand("start");
    tree.DeleteNode(door);
    door = nullptr;
    effect->HandleCommand("restart");
    tree.DeleteNode(effect);
}

}  // namespace
