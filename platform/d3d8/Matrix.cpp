#include "platform/d3d8/Matrix.h"

namespace d3d8 {

void MatrixIdentity(Matrix& out)
{
    out = Matrix();
    for (int i = 0; i < 4; ++i) out.m[i][i] = 1.0f;
}

void MatrixMultiply(Matrix& out, const Matrix& a, const Matrix& b)
{
    Matrix product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
            product.m[row][column] = sum;
        }
    }
    out = product;
}

void MatrixScaling(Matrix& out, float x, float y, float z)
{
    MatrixIdentity(out);
    out.m[0][0] = x;
    out.m[1][1] = y;
    out.m[2][2] = z;
}

void MatrixTranslation(Matrix& out, float x, float y, float z)
{
    MatrixIdentity(out);
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
}

void MatrixOrthoOffCenterLH(Matrix& out, float left, float right, float bottom, float top,
                            float zNear, float zFar)
{
    MatrixIdentity(out);
    out.m[0][0] = 2.0f / (right - left);
    out.m[1][1] = 2.0f / (top - bottom);
    out.m[2][2] = 1.0f / (zFar - zNear);
    out.m[3][0] = (left + right) / (left - right);
    out.m[3][1] = (top + bottom) / (bottom - top);
    out.m[3][2] = zNear / (zNear - zFar);
}

}  // namespace d3d8
