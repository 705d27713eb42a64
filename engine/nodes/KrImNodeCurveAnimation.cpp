#include "engine/nodes/KrImNodeCurveAnimation.h"

#include "engine/animation/AnimationColorChannel.h"
#include "engine/animation/AnimationEventListener.h"
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrImNode.h"
#include "engine/KrWindows.h"
#include "engine/animation/ParameterCurve.h"
#include "engine/tarnsel/ErrorLine.h"

KrImNodeCurveAnimation::KrImNodeCurveAnimation()
    : KrImNodeCurveAnimation(KR_ALL_WINDOWS)
{
}

KrImNodeCurveAnimation::KrImNodeCurveAnimation(int window)
    : DefaultFinalizedAnimation(0.0f)
    , m_window(window)
{
}

KrImNodeCurveAnimation::~KrImNodeCurveAnimation()
{
    for (IParameterCurve* curve : m_curves)
        delete curve;
}

void KrImNodeCurveAnimation::setXCurve(IParameterCurve* curve)
{
    setCurve(POS_X, curve);
}

void KrImNodeCurveAnimation::setYCurve(IParameterCurve* curve)
{
    setCurve(POS_Y, curve);
}

void KrImNodeCurveAnimation::setXScaleCurve(IParameterCurve* curve)
{
    setCurve(SCALE_X, curve);
}

void KrImNodeCurveAnimation::setYScaleCurve(IParameterCurve* curve)
{
    setCurve(SCALE_Y, curve);
}

void KrImNodeCurveAnimation::setRotationCurve(IParameterCurve* curve)
{
    setCurve(ROT_Z, curve);
}

void KrImNodeCurveAnimation::setAlphaCurve(IParameterCurve* curve)
{
    setCurve(ALPHA, curve);
}

bool KrImNodeCurveAnimation::setCurve(int parameter, IParameterCurve* curve)
{
    if (parameter < 0 || parameter >= CURVE_COUNT) return false;
    for (int other = 0; other < CURVE_COUNT; ++other) {
        if (curve && other != parameter && m_curves[other] == curve) {
            tarnsel::printError(
                "KrImNodeCurveAnimation::setCurve - the curve drives parameter %d already, "
                "not parameter %d too",
                other, parameter);
            return false;
        }
    }
    if (m_curves[parameter] != curve)
        delete m_curves[parameter];
    m_curves[parameter] = curve;
    if (curve && curve->getLength() > getDuration())
        setDuration(curve->getLength());
    return true;
}

void KrImNodeCurveAnimation::setCurveEndValue(int parameter, float value)
{
    if (parameter < 0 || parameter >= CURVE_COUNT || !m_curves[parameter])
        return;
    m_curves[parameter]->setEndValue(value);
}

void KrImNodeCurveAnimation::addEvent(const std::string& name, float time)
{
    m_track.push_back({time, name});
}

float KrImNodeCurveAnimation::currentValue(KrImNode* node, int parameter) const
{
    switch (parameter) {
    case POS_X:
        return node->X(0);
    case POS_Y:
        return node->Y(0);
    case SCALE_X:
        return node->ScaleX(0);
    case SCALE_Y:
        return node->ScaleY(0);
    case ROT_Z:
        return node->RotZ(0);
    default:
        return node->CTransform(0).Alpha();
    }
}

void KrImNodeCurveAnimation::start(KrImNode* node)
{
    DefaultFinalizedAnimation::start(node);
    if (!node) {
        tarnsel::printError("KrImNodeCurveAnimation::start - no node to animate");
        return;
    }
    for (int parameter = 0; parameter < CURVE_COUNT; ++parameter) {
        if (m_curves[parameter])
            m_curves[parameter]->initStartValue(currentValue(node, parameter));
    }
    apply(node);
}

void KrImNodeCurveAnimation::apply(KrImNode* node)
{
    if (!node)
        return;
    float values[CURVE_COUNT];
    for (int parameter = 0; parameter < CURVE_COUNT; ++parameter) {
        values[parameter] = m_curves[parameter] ? m_curves[parameter]->evaluate(getTime(), isCycled())
                                                : currentValue(node, parameter);
    }
    node->SetPos(values[POS_X], values[POS_Y], m_window);
    node->SetScale(values[SCALE_X], values[SCALE_Y], m_window);
    node->SetRotZ(values[ROT_Z], m_window);
    KrColorTransform color = node->CTransform(0);
    color.SetAlpha(toColorChannel(values[ALPHA]));
    node->SetColor(color, m_window);
}

void KrImNodeCurveAnimation::update(KrImNode* node, float dt)
{
    const float before = getTime();
    DefaultFinalizedAnimation::update(node, dt);
    AnimationEventListener* listener = getListener();
    if (!listener)
        return;
    // Entries on a frame boundary belong to both frames. The names are taken
    // first: a listener may stop, replace or delete this animation. A
    // listener that deleted the node ends the frame's entries, which would
    // name it.
    const std::weak_ptr<char> nodeLife = node ? node->Life() : std::weak_ptr<char>();
    const float after = before + dt;
    std::vector<std::string> passed;
    for (const TrackEntry& entry : m_track) {
        if (before <= entry.time && entry.time <= after)
            passed.push_back(entry.name);
    }
    for (const std::string& name : passed) {
        if (node && nodeLife.expired()) return;
        listener->onAnimationEvent(AnimationEvent(name, this, node));
    }
}

Animation* KrImNodeCurveAnimation::clone()
{
    auto* copy = new KrImNodeCurveAnimation();
    for (int parameter = 0; parameter < CURVE_COUNT; ++parameter) {
        if (auto* curve = dynamic_cast<ParameterCurve*>(m_curves[parameter]))
            copy->setCurve(parameter, curve->copyKeys());
    }
    for (const TrackEntry& entry : m_track)
        copy->addEvent(entry.name, entry.time);
    copyTimingTo(*copy);
    return copy;
}
