#pragma once

namespace d3d8 {
class Surface;
class Texture;
}  // namespace d3d8

// An off-screen colour texture (optionally with depth) that a renderer can
// draw into. Its renderer owns it: the record lives in the renderer's list
// until DeleteRenderTarget or until the renderer goes.
struct RenderTarget {
    // Power-of-two size of the texture.
    int textureWidth = 0;
    int textureHeight = 0;
    // The size asked for; drawing into the target covers only this part.
    int width = 0;
    int height = 0;
    unsigned int texture = 0;
    // 0 when the target was made without depth.
    unsigned int depthBuffer = 0;
    unsigned int framebuffer = 0;
    // The Direct3D renderer's texture (its handle is in texture) and depth
    // surface; that renderer frees them.
    d3d8::Texture* colourTexture = nullptr;
    d3d8::Surface* depthSurface = nullptr;
    bool withDepth = false;
    // Whether a picture has been put into the target since it was made or
    // last lost its contents.
    bool pixelsUploaded = false;
    RenderTarget* next = nullptr;
};
