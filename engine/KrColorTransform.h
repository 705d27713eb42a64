#pragma once

#include "engine/KrRGBA.h"

#include <cstdint>

// The colour change applied to a node's pixels: each colour channel becomes
// multiplier x value / 256 + offset, alpha becomes alpha multiplier x alpha /
// 256, and the node may ask for additive blending. Every change normalises
// the transform, which keeps every channel within a byte for any input and
// refreshes the three flags that drawing code tests for its fast paths.
class KrColorTransform {
public:
    // The identity.
    KrColorTransform() = default;
    // Paints every pixel in c, keeping the pixel's alpha scaled by c's alpha.
    explicit KrColorTransform(const KrRGBA& c);

    // Multipliers 255, offsets 0, alpha 255; the additive flag is kept.
    void SetIdentity();
    // Solid colour c, alpha multiplier c.alpha; the additive flag is kept.
    void SetColor(const KrRGBA& c);
    // Colour multipliers 255 - v, offsets 0 (Darken) or v (Brighten); v is
    // clamped to 0..255.
    void Darken(int v);
    void Brighten(int v);
    // One channel's multiplier and offset, each clamped to 0..255.
    void SetRed(int multiplier, int offset);
    void SetGreen(int multiplier, int offset);
    void SetBlue(int multiplier, int offset);
    // Alpha multiplier, clamped to 0..255.
    void SetAlpha(int alpha);
    void Set(std::uint8_t redMul, std::uint8_t redOff, std::uint8_t greenMul, std::uint8_t greenOff,
             std::uint8_t blueMul, std::uint8_t blueOff, std::uint8_t alpha);
    // As Set; each value is truncated toward zero and clamped to 0..255 (NaN
    // counts as 0).
    void SetFromFloats(float redMul, float redOff, float greenMul, float greenOff, float blueMul,
                       float blueOff, float alpha);
    void SetAdditive(bool additive) { m_additive = additive; }

    // Puts this (a child's) transform under parent: multipliers and alpha
    // multiply, the child's offsets are scaled by the parent's multipliers
    // and the parent's offsets added (at most 255), additive is inherited.
    void Composite(const KrColorTransform& parent);
    // The colour c as drawn through this transform.
    KrRGBA Apply(const KrRGBA& c) const;

    bool IsIdentity() const { return m_identity; }
    bool HasAlpha() const { return m_hasAlpha; }
    bool HasColor() const { return m_hasColor; }
    bool IsAdditive() const { return m_additive; }
    // Colour multipliers in blue, green, red; the alpha byte is unused (0).
    const KrRGBA& Multipliers() const { return m_mul; }
    // Colour offsets in blue, green, red; the alpha byte is the alpha
    // multiplier.
    const KrRGBA& OffsetsAndAlpha() const { return m_off; }
    std::uint8_t Alpha() const { return m_off.alpha; }

    // Compares multipliers, offsets, alpha and the additive flag.
    bool operator==(const KrColorTransform& o) const;
    bool operator!=(const KrColorTransform& o) const { return !(*this == o); }

private:
    void Normalize();

    bool m_identity = true;
    bool m_hasAlpha = false;
    bool m_hasColor = false;
    bool m_additive = false;
    KrRGBA m_mul{255, 255, 255, 0};
    KrRGBA m_off{0, 0, 0, 255};
};
