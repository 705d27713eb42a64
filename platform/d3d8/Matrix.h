#pragma once

#include "platform/d3d8/Types.h"

namespace d3d8 {

void MatrixIdentity(Matrix& out);
// out = a x b: a point goes through a first. out may be a or b.
void MatrixMultiply(Matrix& out, const Matrix& a, const Matrix& b);
void MatrixScaling(Matrix& out, float x, float y, float z);
void MatrixTranslation(Matrix& out, float x, float y, float z);
// Left-handed orthographic projection of the box [left, right] x [bottom,
// top] x [zNear, zFar] onto x and y in [-1, 1] and z in [0, 1].
void MatrixOrthoOffCenterLH(Matrix& out, float left, float right, float bottom, float top,
                            float zNear, float zFar);

}  // namespace d3d8
