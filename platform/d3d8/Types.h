#pragma once

#include <cstdint>

// The values of a small Direct3D 8 style device layer drawn through
// OpenGL: just what the Direct3D renderer uses.
namespace d3d8 {

enum class Result : std::uint32_t {
    Ok = 0,
    // The device cannot draw now; wait until it can be reset.
    DeviceLost = 0x88760868u,
    // The device can be reset now and draws nothing until it is.
    DeviceNotReset = 0x88760869u,
    InvalidCall = 0x8876086Cu,
    NotAvailable = 0x8876086Au,
    OutOfVideoMemory = 0x8876017Cu,
};

inline bool Failed(Result result)
{
    return result != Result::Ok;
}

enum class Format : std::uint32_t {
    Unknown = 0,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    X8R8G8B8 = 22,
    A8R8G8B8 = 21,
    D16 = 80,
};

enum class Pool : std::uint32_t {
    // Lost with the device: released before a reset and made again after it.
    Default = 0,
    // Kept by the layer across resets.
    Managed = 1,
};

enum Usage : std::uint32_t {
    USAGE_NONE = 0,
    USAGE_RENDERTARGET = 1,
    USAGE_WRITEONLY = 8,
    USAGE_DYNAMIC = 0x200,
};

enum class SwapEffect : std::uint32_t { Discard = 1, Flip = 2, Copy = 3 };

enum Fvf : std::uint32_t {
    FVF_XYZ = 0x002,
    FVF_DIFFUSE = 0x040,
    FVF_TEX1 = 0x100,
};

enum class PrimitiveType : std::uint32_t { LineList = 2, TriangleList = 4 };

enum class RenderState : std::uint32_t {
    ZEnable = 7,
    ZWriteEnable = 14,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    AlphaBlendEnable = 27,
    Lighting = 137,
    TextureFactor = 60,
    ColorWriteEnable = 168,
};

enum Blend : std::uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
};

enum Cull : std::uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };

enum ColorWrite : std::uint32_t {
    COLORWRITE_RED = 1,
    COLORWRITE_GREEN = 2,
    COLORWRITE_BLUE = 4,
    COLORWRITE_ALPHA = 8,
};

enum class TextureStageState : std::uint32_t {
    ColorOp = 1,
    ColorArg1 = 2,
    ColorArg2 = 3,
    AlphaOp = 4,
    AlphaArg1 = 5,
    AlphaArg2 = 6,
    AddressU = 13,
    AddressV = 14,
    MagFilter = 16,
    MinFilter = 17,
    MipFilter = 18,
};

enum TextureOp : std::uint32_t {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_ADD = 7,
};

enum TextureArg : std::uint32_t {
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
    TA_TFACTOR = 3,
};

enum TextureAddress : std::uint32_t { TADDRESS_WRAP = 1, TADDRESS_CLAMP = 3 };

enum TextureFilter : std::uint32_t { TEXF_NONE = 0, TEXF_POINT = 1, TEXF_LINEAR = 2 };

enum class TransformState : std::uint32_t { View = 2, Projection = 3, World = 256 };

enum Clear : std::uint32_t { CLEAR_TARGET = 1, CLEAR_ZBUFFER = 2 };

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    Format format = Format::Unknown;
};

struct PresentParameters {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    int backBufferCount = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    bool windowed = true;
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = Format::Unknown;
    // No waiting for the vertical retrace when set.
    bool presentImmediately = false;
};

struct SurfaceDesc {
    Format format = Format::Unknown;
    std::uint32_t usage = USAGE_NONE;
    Pool pool = Pool::Default;
    int width = 0;
    int height = 0;
};

struct LockedRect {
    // Bytes from one row to the next.
    int pitch = 0;
    void* bits = nullptr;
};

// Inclusive left and top, exclusive right and bottom.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A row-vector matrix: a point p becomes p x M.
struct Matrix {
    float m[4][4] = {};
};

}  // namespace d3d8
