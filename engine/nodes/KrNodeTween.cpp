#include "engine/nodes/KrNodeTween.h"

#include "engine/nodes/KrImNode.h"
#include "engine/tarnsel/ErrorLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Beyond this the eased curve is flat at float precision anyway; a script's
// power of a billion must not stall the frame in the multiplication loop.
constexpr int MAX_POWER = 256;

enum ChannelIndex {
    POSITION_INDEX = 0,
    SCALE_INDEX = 1,
    ROTATION_INDEX = 2,
    COLOR_INDEX = 3,
    DEPTH_INDEX = 4
};

float power(float f, int n)
{
    float result = 1.0f;
    for (int i = 0; i < n && result != 0.0f; ++i) result *= f;
    return result;
}

float between(float from, float to, float e)
{
    return from + e * (to - from);
}

// A value truncated toward zero, 0 for NaN and the int range's end beyond it.
int truncated(float v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483647;
    if (v <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(v);
}

std::uint8_t byteBetween(std::uint8_t from, std::uint8_t to, float e)
{
    const int v = from + truncated(e * static_cast<float>(to - from));
    return static_cast<std::uint8_t>(std::max(0, std::min(255, v)));
}

}  // namespace

KrNodeTweenList::KrNodeTweenList()
{
    std::fill(std::begin(m_powers), std::end(m_powers), 1);
}

void KrNodeTweenList::SetPower(int channel, int power)
{
    if (channel >= 0 && channel < AnimatedNode::CHANNEL_COUNT) m_powers[channel] = power;
}

int KrNodeTweenList::Power(int channel) const
{
    return channel >= 0 && channel < AnimatedNode::CHANNEL_COUNT ? m_powers[channel] : 1;
}

float KrNodeTweenList::Ease(float f, int n)
{
    n = std::max(-MAX_POWER, std::min(MAX_POWER, n));
    if (n >= 0) return power(f, n);
    return 1.0f - power(1.0f - f, -n);
}

KrNodeTween* KrNodeTweenList::Add(KrImNode* node, float start, float duration, int channel,
                                  int loop)
{
    if (!node) {
        tarnsel::printError("KrNodeTweenList - a tween needs a node");
        return nullptr;
    }
    if (m_replace) RemoveNode(node);
    auto tween = std::make_unique<KrNodeTween>();
    tween->node = node;
    tween->flags = channel | (loop & AnimatedNode::LOOP_BITS);
    tween->startTime = start;
    tween->endTime = start + duration;
    tween->from.x = node->X(0);
    tween->from.y = node->Y(0);
    tween->from.depth = static_cast<float>(node->ZDepth());
    tween->from.scale = node->ScaleX(0);
    tween->from.rotZ = node->RotZ(0);
    tween->from.color = node->CTransform(0);
    tween->to.color = tween->from.color;
    m_tweens.push_back(std::move(tween));
    return m_tweens.back().get();
}

void KrNodeTweenList::AddPosition(KrImNode* node, float start, float duration, float x, float y,
                                  int loop)
{
    if (KrNodeTween* tween = Add(node, start, duration, AnimatedNode::POS, loop)) {
        tween->to.x = x;
        tween->to.y = y;
    }
}

void KrNodeTweenList::AddScale(KrImNode* node, float start, float duration, float scale, int loop)
{
    if (KrNodeTween* tween = Add(node, start, duration, AnimatedNode::SCALE, loop))
        tween->to.scale = scale;
}

void KrNodeTweenList::AddRotation(KrImNode* node, float start, float duration, float angle,
                                  int loop)
{
    if (KrNodeTween* tween = Add(node, start, duration, AnimatedNode::ROTZ, loop))
        tween->to.rotZ = angle;
}

void KrNodeTweenList::AddColor(KrImNode* node, float start, float duration,
                               const KrColorTransform* to, int loop)
{
    if (KrNodeTween* tween = Add(node, start, duration, AnimatedNode::COLOR, loop)) {
        if (to) tween->to.color = *to;
    }
}

void KrNodeTweenList::Update(float time)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        if (Step(*m_tweens[i], time)) std::swap(m_tweens[kept++], m_tweens[i]);
    }
    m_tweens.resize(kept);
}

void KrNodeTweenList::RemoveNode(const KrImNode* node)
{
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [&](const std::unique_ptr<KrNodeTween>& tween) {
                                      return tween->node == node;
                                  }),
                   m_tweens.end());
}

bool KrNodeTweenList::Step(KrNodeTween& tween, float time) const
{
    if (tween.flags == 0) return false;
    if (time < tween.startTime) return true;
    if (time < tween.endTime) {
        Apply(tween, (time - tween.startTime) / (tween.endTime - tween.startTime));
        return true;
    }
    Apply(tween, 1.0f);
    const float duration = tween.endTime - tween.startTime;
    if (tween.flags & (AnimatedNode::CYCLE | AnimatedNode::PING_PONG)) {
        tween.startTime = tween.endTime;
        tween.endTime += duration;
        if (!(tween.flags & AnimatedNode::CYCLE)) std::swap(tween.from, tween.to);
        return true;
    }
    tween.flags = 0;
    return false;
}

void KrNodeTweenList::Apply(KrNodeTween& tween, float f) const
{
    KrImNode* node = tween.node;
    const KrNodeTween::Values& from = tween.from;
    const KrNodeTween::Values& to = tween.to;
    if (tween.flags & AnimatedNode::POS) {
        const float e = Ease(f, m_powers[POSITION_INDEX]);
        node->SetPos(between(from.x, to.x, e), between(from.y, to.y, e), KR_ALL_WINDOWS);
    }
    if (tween.flags & AnimatedNode::SCALE)
        node->SetUniformScale(between(from.scale, to.scale, Ease(f, m_powers[SCALE_INDEX])));
    if (tween.flags & AnimatedNode::ROTZ)
        node->SetRotZ(between(from.rotZ, to.rotZ, Ease(f, m_powers[ROTATION_INDEX])),
                      KR_ALL_WINDOWS);
    if (tween.flags & AnimatedNode::ZDEPTH)
        node->SetZDepth(truncated(between(from.depth, to.depth, Ease(f, m_powers[DEPTH_INDEX]))));
    if (tween.flags & AnimatedNode::COLOR) {
        const float e = Ease(f, m_powers[COLOR_INDEX]);
        const KrRGBA& fromMul = from.color.Multipliers();
        const KrRGBA& toMul = to.color.Multipliers();
        const KrRGBA& fromOff = from.color.OffsetsAndAlpha();
        const KrRGBA& toOff = to.color.OffsetsAndAlpha();
        KrColorTransform color;
        color.Set(
            byteBetween(fromMul.red, toMul.red, e), byteBetween(fromOff.red, toOff.red, e),
            byteBetween(fromMul.green, toMul.green, e), byteBetween(fromOff.green, toOff.green, e),
            byteBetween(fromMul.blue, toMul.blue, e), byteBetween(fromOff.blue, toOff.blue, e),
            byteBetween(fromOff.alpha, toOff.alpha, e));
        node->SetColor(color, KR_ALL_WINDOWS);
    }
}
