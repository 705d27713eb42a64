#include "engine/KrColorTransform.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t clampByte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

std::uint8_t clampByte(float v)
{
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint8_t>(v);
}

// The largest multiplier that keeps offset + multiplier x 255 / 256 within a
// byte.
void limitChannel(std::uint8_t& mul, std::uint8_t off)
{
    if (off + mul * 255 / 256 >= 256) mul = static_cast<std::uint8_t>((255 * 255 - off * 255) / 256);
}

}  // namespace

KrColorTransform::KrColorTransform(const KrRGBA& c)
{
    SetColor(c);
}

void KrColorTransform::SetIdentity()
{
    m_mul = KrRGBA(255, 255, 255, 0);
    m_off = KrRGBA(0, 0, 0, 255);
    Normalize();
}

void KrColorTransform::SetColor(const KrRGBA& c)
{
    m_mul.red = m_mul.green = m_mul.blue = 0;
    m_off.red = c.red;
    m_off.green = c.green;
    m_off.blue = c.blue;
    m_off.alpha = c.alpha;
    Normalize();
}

void KrColorTransform::Darken(int v)
{
    const std::uint8_t amount = clampByte(v);
    m_mul.red = m_mul.green = m_mul.blue = static_cast<std::uint8_t>(255 - amount);
    m_off.red = m_off.green = m_off.blue = 0;
    Normalize();
}

void KrColorTransform::Brighten(int v)
{
    const std::uint8_t amount = clampByte(v);
    m_mul.red = m_mul.green = m_mul.blue = static_cast<std::uint8_t>(255 - amount);
    m_off.red = m_off.green = m_off.blue = amount;
    Normalize();
}

void KrColorTransform::SetRed(int multiplier, int offset)
{
    m_mul.red = clampByte(multiplier);
    m_off.red = clampByte(offset);
    Normalize();
}

void KrColorTransform::SetGreen(int multiplier, int offset)
{
    m_mul.green = clampByte(multiplier);
    m_off.green = clampByte(offset);
    Normalize();
}

void KrColorTransform::SetBlue(int multiplier, int offset)
{
    m_mul.blue = clampByte(multiplier);
    m_off.blue = clampByte(offset);
    Normalize();
}

void KrColorTransform::SetAlpha(int alpha)
{
    m_off.alpha = clampByte(alpha);
    Normalize();
}

void KrColorTransform::Set(std::uint8_t redMul, std::uint8_t redOff, std::uint8_t greenMul,
                           std::uint8_t greenOff, std::uint8_t blueMul, std::uint8_t blueOff,
                           std::uint8_t alpha)
{
    m_mul = KrRGBA(redMul, greenMul, blueMul, 0);
    m_off = KrRGBA(redOff, greenOff, blueOff, alpha);
    Normalize();
}

void KrColorTransform::SetFromFloats(float redMul, float redOff, float greenMul, float greenOff,
                                     float blueMul, float blueOff, float alpha)
{
    Set(clampByte(redMul), clampByte(redOff), clampByte(greenMul), clampByte(greenOff),
        clampByte(blueMul), clampByte(blueOff), clampByte(alpha));
}

void KrColorTransform::Composite(const KrColorTransform& parent)
{
    auto channel = [](std::uint8_t& mul, std::uint8_t& off, std::uint8_t parentMul,
                      std::uint8_t parentOff) {
        mul = static_cast<std::uint8_t>(mul * parentMul / 255);
        // A byte would wrap here: white under a slightly brightened parent
        // would turn black.
        off = static_cast<std::uint8_t>(std::min(255, off * parentMul / 255 + parentOff));
    };
    channel(m_mul.red, m_off.red, parent.m_mul.red, parent.m_off.red);
    channel(m_mul.green, m_off.green, parent.m_mul.green, parent.m_off.green);
    channel(m_mul.blue, m_off.blue, parent.m_mul.blue, parent.m_off.blue);
    m_off.alpha = static_cast<std::uint8_t>(m_off.alpha * parent.m_off.alpha / 255);
    if (parent.m_additive) m_additive = true;
    Normalize();
}

KrRGBA KrColorTransform::Apply(const KrRGBA& c) const
{
    KrRGBA out;
    out.red = static_cast<std::uint8_t>(m_mul.red * c.red / 256 + m_off.red);
    out.green = static_cast<std::uint8_t>(m_mul.green * c.green / 256 + m_off.green);
    out.blue = static_cast<std::uint8_t>(m_mul.blue * c.blue / 256 + m_off.blue);
    out.alpha = static_cast<std::uint8_t>(m_off.alpha * c.alpha / 256);
    return out;
}

bool KrColorTransform::operator==(const KrColorTransform& o) const
{
    return m_mul == o.m_mul && m_off == o.m_off && m_additive == o.m_additive;
}

void KrColorTransform::Normalize()
{
    limitChannel(m_mul.red, m_off.red);
    limitChannel(m_mul.green, m_off.green);
    limitChannel(m_mul.blue, m_off.blue);
    const bool colour = m_mul.red != 255 || m_mul.green != 255 || m_mul.blue != 255 ||
                        m_off.red != 0 || m_off.green != 0 || m_off.blue != 0;
    const bool alpha = m_off.alpha != 255;
    m_identity = !colour && !alpha;
    m_hasAlpha = alpha;
    m_hasColor = colour;
}
