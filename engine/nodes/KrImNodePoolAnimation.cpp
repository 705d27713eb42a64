#include "engine/nodes/KrImNodePoolAnimation.h"

#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTessellation.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/tarnsel/ErrorLine.h"

#include <cmath>

namespace {

// The duration of the base clock; the tweens decide when the pool ends.
constexpr float POOL_DURATION = 1000.0f;
constexpr float TWO_TURNS = 12.566371f;
constexpr float RANDOM_MAX = 32767.0f;

// The channels that have a value per piece, in the order they draw numbers.
constexpr int VALUE_CHANNELS[] = {AnimatedNode::POS, AnimatedNode::SCALE, AnimatedNode::ROTZ,
                                  AnimatedNode::COLOR, AnimatedNode::ZDEPTH};

float uniform(tarnsel::RandomGenerator& random, float a, float b)
{
    return a + random.next15() * (b - a) / RANDOM_MAX;
}

}  // namespace

// Stands in the sprite's place while the pieces show. The tree's animation
// walk no longer reaches the sprite, so the root steps the sprite's
// animation for it.
class KrImNodePoolAnimation::PieceRootNode : public KrImNode {
public:
    explicit PieceRootNode(KrSprite* sprite) : m_sprite(sprite) {}

    ~PieceRootNode() override
    {
        if (m_deleted) *m_deleted = true;
        if (!m_owner) return;
        // Deleted with its tree while the pieces showed (its pieces went
        // first): the sprite goes with it, as it would have in its place.
        m_owner->pieceRootLost();
        if (KrSpriteResource* resource = m_sprite->GetSpriteResource())
            resource->RemoveAction(tessellationActionName(this));
        if (KrNodeTree* tree = m_sprite->Tree())
            tree->DeleteNode(m_sprite);
        else
            delete m_sprite;
    }

    void UpdateAnimation(float dt) override
    {
        if (m_owner) {
            // Finishing the pool deletes this root from within the call.
            bool deleted = false;
            m_deleted = &deleted;
            m_sprite->UpdateAnimation(dt);
            if (deleted) return;
            m_deleted = nullptr;
        }
        KrImNode::UpdateAnimation(dt);
    }

    // While attached, the root steps the sprite and tells owner when it is
    // deleted by anyone else.
    void Attach(KrImNodePoolAnimation* owner) { m_owner = owner; }
    // The animation takes the root back and deletes it itself.
    void Release() { m_owner = nullptr; }

private:
    KrImNodePoolAnimation* m_owner = nullptr;
    KrSprite* m_sprite;
    bool* m_deleted = nullptr;
};

KrImNodePoolAnimation::KrImNodePoolAnimation(int count1, int count2, float jitter1, float jitter2,
                                             float delay, float duration, float stagger, int power,
                                             bool hideWhenDone)
    : DefaultFinalizedAnimation(POOL_DURATION),
      m_hideWhenDone(hideWhenDone),
      m_count1(count1),
      m_count2(count2),
      m_jitter1(jitter1),
      m_jitter2(jitter2)
{
    for (auto& key : m_timing) {
        for (Timing& t : key) {
            t.delay = delay;
            t.duration = duration;
            t.stagger = stagger;
            t.power = power;
        }
    }
}

KrImNodePoolAnimation::~KrImNodePoolAnimation()
{
    m_running = false;
    teardown(false);
}

KrImNode* KrImNodePoolAnimation::PieceRoot() const
{
    return m_pieceRoot;
}

int KrImNodePoolAnimation::channelIndex(int channel)
{
    for (int i = 0; i < AnimatedNode::CHANNEL_COUNT; ++i)
        if (channel == (1 << i)) return i;
    return -1;
}

void KrImNodePoolAnimation::addChannels(int key, int channels)
{
    m_keys[key].channels |= channels;
    m_channelSet |= channels;
}

KrImNodePoolAnimation::Timing* KrImNodePoolAnimation::timing(int key, int channel)
{
    const int index = channelIndex(channel);
    return isKey(key) && index >= 0 ? &m_timing[key][index] : nullptr;
}

// Setting keys

void KrImNodePoolAnimation::set(int key, int channel, float f1, float f2, float f3, float f4)
{
    if (!isKey(key)) return;
    Key& k = m_keys[key];
    if (channel == AnimatedNode::POS) {
        k.centerX = f1;
        k.centerY = f2;
        k.minRadius = f3;
        k.maxRadius = f4;
    } else if (channel == AnimatedNode::ROTZ) {
        k.rotation[0][0] = f1;
        k.rotation[0][1] = f2;
        k.rotation[1][0] = f3;
        k.rotation[1][1] = f4;
    }
    addChannels(key, channel);
}

void KrImNodePoolAnimation::set(int key, int channel, float f1, float f2)
{
    if (!isKey(key)) return;
    Key& k = m_keys[key];
    if (channel == AnimatedNode::SCALE) {
        k.minScale = f1;
        k.maxScale = f2;
    } else if (channel == AnimatedNode::ROTZ) {
        k.rotation[0][0] = f1;
        k.rotation[0][1] = f2;
        k.rotation[1][0] = 0.0f;
        k.rotation[1][1] = 0.0f;
    } else if (channel == AnimatedNode::ZDEPTH) {
        k.minDepth = f1;
        k.maxDepth = f2;
    }
    addChannels(key, channel);
}

void KrImNodePoolAnimation::set(int key, int channel, const KrColorTransform& a,
                                const KrColorTransform& b)
{
    if (!isKey(key)) return;
    if (channel == AnimatedNode::COLOR) {
        m_keys[key].color[0] = a;
        m_keys[key].color[1] = b;
    }
    m_keys[key].channels |= AnimatedNode::COLOR;
    m_channelSet |= channel;
}

void KrImNodePoolAnimation::set(int key, int channel, const KrRGBA& a, const KrRGBA& b)
{
    KrColorTransform first;
    first.SetColor(a);
    KrColorTransform second;
    second.SetColor(b);
    set(key, channel, first, second);
}

void KrImNodePoolAnimation::reset(int key, int channels)
{
    if (!isKey(key)) return;
    m_keys[key].channels &= ~channels;
    m_channelSet = 0;
    for (const Key& k : m_keys) m_channelSet |= k.channels;
}

void KrImNodePoolAnimation::setTiming(int key, int channel, float delay, float duration,
                                      float stagger)
{
    if (Timing* t = timing(key, channel)) {
        t->delay = delay;
        t->duration = duration;
        t->stagger = stagger;
        t->randomDelay = 0.0f;
    }
}

void KrImNodePoolAnimation::setLoop(int key, int channel, int mode)
{
    if (Timing* t = timing(key, channel)) t->loop = mode;
}

void KrImNodePoolAnimation::setPower(int key, int channel, int power)
{
    if (Timing* t = timing(key, channel)) t->power = power;
}

void KrImNodePoolAnimation::setTessParameters(int count1, int count2, float jitter1, float jitter2)
{
    setTessQuantity(count1, count2);
    setTessRand(jitter1, jitter2);
}

void KrImNodePoolAnimation::setTessQuantity(int count1, int count2)
{
    m_count1 = count1;
    m_count2 = count2;
}

void KrImNodePoolAnimation::setTessRand(float jitter1, float jitter2)
{
    m_jitter1 = jitter1;
    m_jitter2 = jitter2;
}

// Running

void KrImNodePoolAnimation::start(KrImNode* node)
{
    if (m_active) teardown(true);
    DefaultFinalizedAnimation::start(node);
    m_running = true;
    m_tweens.Clear();
    KrSprite* sprite = node ? node->ToSprite() : nullptr;
    if (!sprite) {
        tarnsel::printError("KrImNodePoolAnimation - started on a node that is no sprite");
        return;
    }
    if (!m_engine || !m_engine->Tree()) {
        tarnsel::printError("KrImNodePoolAnimation - started without an engine");
        return;
    }
    sprite->SetColor(KrColorTransform(), KR_ALL_WINDOWS);
    if (showPieces(sprite)) buildTweens();
}

bool KrImNodePoolAnimation::showPieces(KrSprite* sprite)
{
    KrNodeTree* tree = sprite->Tree();
    if (!tree || !sprite->Parent()) {
        tarnsel::printError("KrImNodePoolAnimation - the sprite is not in a tree");
        return false;
    }
    auto* root = new PieceRootNode(sprite);
    m_random.seed(tessellationSeed(m_seed));
    if (!tessellateSpriteInto(m_engine->Tree(), root, sprite->GetSpriteResource(), m_count1,
                              m_count2, m_jitter1, m_jitter2, m_random)) {
        delete root;
        return false;
    }
    for (int w = 0; w < KR_MAX_WINDOWS; ++w) {
        const KrTransform& t = sprite->XForm(w);
        root->SetPos(t.x, t.y, w);
        root->SetScale(t.scaleX, t.scaleY, w);
        root->SetRotation(t.rotX, t.rotY, t.rotZ, w);
    }
    // Keeps the sprite's place among siblings if they are sorted again.
    root->SetZDepth(sprite->ZDepth());
    if (!tree->ReplaceNode(sprite, root)) {
        untessellateSprite(root);
        return false;
    }
    root->Attach(this);
    m_sprite = sprite;
    m_pieceRoot = root;
    m_active = true;
    return true;
}

void KrImNodePoolAnimation::buildTweens()
{
    m_tweens.Clear();
    for (int i = 0; i < AnimatedNode::CHANNEL_COUNT; ++i)
        m_tweens.SetPower(i, m_timing[DST][i].power);
    float accumulated[AnimatedNode::CHANNEL_COUNT][2] = {};
    // Ints multiplied in float: two counts of up to 256 each cannot overflow.
    const float pieces = static_cast<float>(m_count1) * static_cast<float>(m_count2);
    const float now = getTime();

    for (KrImNode* piece = m_pieceRoot->FirstChild(); piece; piece = piece->NextSibling()) {
        for (const int channel : VALUE_CHANNELS) {
            if (!(m_channelSet & channel)) continue;
            const int index = channelIndex(channel);
            for (const int key : {SRC, DST}) {
                const Key& k = m_keys[key];
                const Timing& t = m_timing[key][index];
                const bool has = (k.channels & channel) != 0;
                const float start = now + t.delay + accumulated[index][key];
                if (channel == AnimatedNode::POS) {
                    float x = 0.0f;
                    float y = 0.0f;
                    if (has) {
                        const float angle = uniform(m_random, 0.0f, TWO_TURNS);
                        const float radius = uniform(m_random, k.minRadius, k.maxRadius);
                        x = k.centerX + std::cos(angle) * radius;
                        y = k.centerY + std::sin(angle) * radius;
                    }
                    if (key == SRC)
                        piece->SetPos(x, y, KR_ALL_WINDOWS);
                    else
                        m_tweens.AddPosition(piece,
                                             start + t.randomDelay * m_random.next15() / RANDOM_MAX,
                                             t.duration, x, y, t.loop);
                } else if (channel == AnimatedNode::SCALE) {
                    const float scale = has ? uniform(m_random, k.minScale, k.maxScale) : 1.0f;
                    if (key == SRC)
                        piece->SetUniformScale(scale);
                    else
                        m_tweens.AddScale(piece,
                                          start + t.randomDelay * m_random.next15() / RANDOM_MAX,
                                          t.duration, scale, t.loop);
                } else if (channel == AnimatedNode::ROTZ) {
                    float angle = 0.0f;
                    if (has) {
                        const float* range = k.rotation[m_random.next15() < 16384 ? 0 : 1];
                        angle = uniform(m_random, range[0], range[1]);
                    }
                    if (key == SRC)
                        piece->SetRotZ(angle, KR_ALL_WINDOWS);
                    else
                        m_tweens.AddRotation(piece,
                                             start + t.randomDelay * m_random.next15() / RANDOM_MAX,
                                             t.duration, angle, t.loop);
                } else if (channel == AnimatedNode::COLOR) {
                    const KrColorTransform color = has ? k.color[1] : KrColorTransform();
                    if (key == SRC)
                        piece->SetColor(color, KR_ALL_WINDOWS);
                    else
                        m_tweens.AddColor(piece,
                                          start + t.randomDelay * m_random.next15() / RANDOM_MAX,
                                          t.duration, &color, t.loop);
                }
                accumulated[index][key] += t.stagger / pieces;
            }
        }
    }
}

void KrImNodePoolAnimation::update(KrImNode* node, float dt)
{
    if (!m_running) return;
    setTime(getTime() + dt);
    apply(node);
    if (m_tweens.Empty()) {
        m_running = false;
        teardown(true);
    }
}

void KrImNodePoolAnimation::apply(KrImNode*)
{
    m_tweens.Update(getTime());
}

void KrImNodePoolAnimation::stop()
{
    m_running = false;
    teardown(false);
}

void KrImNodePoolAnimation::teardown(bool runFinalizer)
{
    if (m_active) {
        PieceRootNode* root = m_pieceRoot;
        root->Release();
        m_pieceRoot = nullptr;
        m_active = false;
        m_tweens.Clear();
        if (root->Parent()) root->Tree()->ReplaceNode(root, m_sprite);
        if (m_hideWhenDone) {
            KrColorTransform hidden;
            hidden.SetAlpha(0);
            m_sprite->SetColor(hidden, KR_ALL_WINDOWS);
        }
        untessellateSprite(root);
    }
    dropFinalizer(runFinalizer);
}

void KrImNodePoolAnimation::pieceRootLost()
{
    m_tweens.Clear();
    m_pieceRoot = nullptr;
    m_sprite = nullptr;
    m_active = false;
    m_running = false;
}
