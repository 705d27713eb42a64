#pragma once

#include <cmath>

// A node's placement: position, scale and rotation about X, Y and Z in
// radians. The sines and cosines cache the angles for the code that composes
// and draws; change angles only through the setters so they stay in step.
struct KrTransform {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float rotZ = 0.0f;
    float sinX = 0.0f;
    float sinY = 0.0f;
    float sinZ = 0.0f;
    float cosX = 1.0f;
    float cosY = 1.0f;
    float cosZ = 1.0f;

    void SetRotX(float a)
    {
        rotX = a;
        sinX = std::sin(a);
        cosX = std::cos(a);
    }
    void SetRotY(float a)
    {
        rotY = a;
        sinY = std::sin(a);
        cosY = std::cos(a);
    }
    void SetRotZ(float a)
    {
        rotZ = a;
        sinZ = std::sin(a);
        cosZ = std::cos(a);
    }

    // Unit scale and no rotation: composing under it only shifts.
    bool IsTranslationOnly() const
    {
        return scaleX == 1.0f && scaleY == 1.0f && rotX == 0.0f && rotY == 0.0f && rotZ == 0.0f;
    }

    // Puts this (a child's local) transform under parent. Only the rotation
    // about Z moves positions; X and Y angles are summed for the drawables.
    void Composite(const KrTransform& parent)
    {
        if (parent.IsTranslationOnly()) {
            x += parent.x;
            y += parent.y;
            return;
        }
        const float fx = x * parent.scaleX;
        const float fy = y * parent.scaleY;
        x = parent.cosZ * fx - parent.sinZ * fy + parent.x;
        y = parent.cosZ * fy + parent.sinZ * fx + parent.y;
        scaleX *= parent.scaleX;
        scaleY *= parent.scaleY;
        if (parent.rotX != 0.0f) SetRotX(rotX + parent.rotX);
        if (parent.rotY != 0.0f) SetRotY(rotY + parent.rotY);
        if (parent.rotZ != 0.0f) SetRotZ(rotZ + parent.rotZ);
    }

    // Compares position, scale and angles (the caches follow the angles).
    bool SamePlacement(const KrTransform& o) const
    {
        return x == o.x && y == o.y && scaleX == o.scaleX && scaleY == o.scaleY &&
               rotX == o.rotX && rotY == o.rotY && rotZ == o.rotZ;
    }
};
