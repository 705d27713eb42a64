#include "engine/nodes/KrImNodeLinearAnimation.h"

#include "engine/animation/AnimationColorChannel.h"
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrImNode.h"
#include "engine/tarnsel/ErrorLine.h"

namespace {

constexpr int COLOR_LANE_FIRST = KrImNodeLinearAnimation::ALPHA;
constexpr int COLOR_LANE_LAST = KrImNodeLinearAnimation::BLUE;

} // namespace

KrImNodeLinearAnimation::KrImNodeLinearAnimation(float duration, int window, bool preset)
    : DefaultFinalizedAnimation(duration)
    , m_window(window)
{
    if (!preset)
        return;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        float still = 0.0f;
        if (lane == SCALE_X || lane == SCALE_Y)
            still = 1.0f;
        else if (lane >= COLOR_LANE_FIRST)
            still = 255.0f;
        setLaneAbsolute(lane, still, still, false);
    }
}

void KrImNodeLinearAnimation::setLaneAbsolute(int lane, float from, float to, bool additive)
{
    if (isLane(lane))
        m_lanes[lane] = Lane{from, to, false, additive};
}

void KrImNodeLinearAnimation::setLaneRelative(int lane, float to, bool additive)
{
    if (isLane(lane))
        m_lanes[lane] = Lane{0.0f, to, true, additive};
}

void KrImNodeLinearAnimation::resetLane(int lane)
{
    if (isLane(lane))
        m_lanes[lane].reset();
}

float KrImNodeLinearAnimation::laneValue(int lane, float t) const
{
    const Lane& l = *m_lanes[lane];
    if (l.additive)
        return l.from + t * l.to;
    return (1.0f - t) * l.from + t * l.to;
}

void KrImNodeLinearAnimation::start(KrImNode* node)
{
    DefaultFinalizedAnimation::start(node);
    if (!node) {
        tarnsel::printError("KrImNodeLinearAnimation::start - no node to animate");
        return;
    }
    // A relative lane starts where the node stands; an absolute one moves the
    // node to its start at once.
    const auto startLane = [this](int lane, float& value) {
        if (!m_lanes[lane])
            return;
        if (m_lanes[lane]->relative)
            m_lanes[lane]->from = value;
        else
            value = m_lanes[lane]->from;
    };
    float x = node->X(m_window);
    float y = node->Y(m_window);
    startLane(POS_X, x);
    startLane(POS_Y, y);
    node->SetPos(x, y, m_window);

    float scaleX = node->ScaleX(m_window);
    float scaleY = node->ScaleY(m_window);
    startLane(SCALE_X, scaleX);
    startLane(SCALE_Y, scaleY);
    node->SetScale(scaleX, scaleY, m_window);

    float rotation = node->RotZ(m_window);
    startLane(ROT_Z, rotation);
    node->SetRotZ(rotation, m_window);

    // Colour lanes only pick up the node's multipliers here; absolute ones
    // show from the first apply.
    const KrColorTransform color = node->CTransform(m_window);
    const float multipliers[] = {static_cast<float>(color.Alpha()), static_cast<float>(color.Multipliers().red),
                                 static_cast<float>(color.Multipliers().green),
                                 static_cast<float>(color.Multipliers().blue)};
    for (int lane = COLOR_LANE_FIRST; lane <= COLOR_LANE_LAST; ++lane) {
        if (m_lanes[lane] && m_lanes[lane]->relative)
            m_lanes[lane]->from = multipliers[lane - COLOR_LANE_FIRST];
    }
}

void KrImNodeLinearAnimation::apply(KrImNode* node)
{
    if (!node)
        return;
    const float t = getDuration() > 0.0f ? getTime() / getDuration() : 1.0f;
    const auto value = [&](int lane, float current) { return m_lanes[lane] ? laneValue(lane, t) : current; };

    node->SetPos(value(POS_X, node->X(m_window)), value(POS_Y, node->Y(m_window)), m_window);
    node->SetScale(value(SCALE_X, node->ScaleX(m_window)), value(SCALE_Y, node->ScaleY(m_window)), m_window);
    if (m_lanes[ROT_Z])
        node->SetRotZ(laneValue(ROT_Z, t), m_window);

    bool colorLanes = false;
    for (int lane = COLOR_LANE_FIRST; lane <= COLOR_LANE_LAST; ++lane)
        colorLanes = colorLanes || m_lanes[lane].has_value();
    if (!colorLanes)
        return;
    KrColorTransform color = node->CTransform(m_window);
    if (m_lanes[ALPHA])
        color.SetAlpha(toColorChannel(laneValue(ALPHA, t)));
    if (m_lanes[RED])
        color.SetRed(toColorChannel(laneValue(RED, t)), 0);
    if (m_lanes[GREEN])
        color.SetGreen(toColorChannel(laneValue(GREEN, t)), 0);
    if (m_lanes[BLUE])
        color.SetBlue(toColorChannel(laneValue(BLUE, t)), 0);
    node->SetColor(color, m_window);
}

Animation* KrImNodeLinearAnimation::clone()
{
    auto* copy = new KrImNodeLinearAnimation(getDuration(), m_window, false);
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        copy->m_lanes[lane] = m_lanes[lane];
    copyTimingTo(*copy);
    return copy;
}
