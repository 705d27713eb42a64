#pragma once

#include "engine/KrRGBA.h"
#include "engine/KrRect.h"
#include "engine/tarnsel/Lifeline.h"

#include <SDL.h>

class Direct3DRender;
class IRender;
class KrImNode;
class KrNodeTree;
class KrPaintInfo;
class OpenGLRender;
struct RenderTarget;

// Ties the sprite engine to the screen: picks and sets up the renderer for
// the screen surface, owns the node tree and draws it each frame, the
// DEFAULT layer into an off-screen target that is then copied to the screen
// (straight onto the screen while no node reads that target), the
// POSTPROCESS layer straight onto the screen over it.
class KrEngine : public tarnsel::Lifeline {
public:
    // Needs the video mode set (with SDL_OPENGL: both renderers draw
    // through OpenGL). Draws with the OpenGL renderer when useOpenGL is set,
    // else with the Direct3D one. Check initedSuccessFully() afterwards: when
    // false the engine has no tree and must only be destroyed.
    explicit KrEngine(SDL_Surface* screen, bool useOpenGL = true);
    ~KrEngine();
    KrEngine(const KrEngine&) = delete;
    KrEngine& operator=(const KrEngine&) = delete;

    bool initedSuccessFully() const { return m_initedSuccessFully; }

    // Every window without background fill, background colour opaque black.
    void ResetWindows();
    // Draws one frame and shows it.
    void Draw();
    // The first window that contains the point (edges included), -1 for none.
    int GetWindowFromPoint(int x, int y) const;

    KrNodeTree* Tree() const { return m_tree; }
    SDL_Surface* Surface() const { return m_screen; }
    KrPaintInfo* PaintInfo() const { return m_paintInfo; }
    RenderTarget* GetRenderTarget() const { return m_renderTarget; }
    int NumWindows() const { return m_numWindows; }
    // The empty rectangle for a window index out of range.
    const KrRect& WindowBounds(int window) const;
    const KrRect& ScreenBounds() const { return m_screenBounds; }

    // The renderers of the engine that runs; null while none does.
    static OpenGLRender* GetGLRender() { return s_glRender; }
    static Direct3DRender* GetD3DRender() { return s_d3dRender; }
    static IRender* GetCurrentRender() { return s_currentRender; }

private:
    // One draw pass: mode 0 draws the DEFAULT layer, mode 1 the POSTPROCESS one.
    // firstWindowFilled: the clear has already laid down window 0's fill.
    void DrawPass(int mode, bool firstWindowFilled);
    // Whether a node of the subtree reads the render target at "postprocess".
    static bool ReadsTarget(const KrImNode* node);
    bool ClearsToBackground() const;
    void FillBackground(int window) const;

    static OpenGLRender* s_glRender;
    static Direct3DRender* s_d3dRender;
    static IRender* s_currentRender;

    bool m_initedSuccessFully = true;
    SDL_Surface* m_screen;
    int m_numWindows = 1;
    RenderTarget* m_renderTarget = nullptr;
    KrRect m_windowBounds[KR_MAX_WINDOWS];
    bool m_fillBackground[KR_MAX_WINDOWS] = {};
    KrRGBA m_backgroundColor[KR_MAX_WINDOWS];
    KrRect m_screenBounds;
    KrNodeTree* m_tree = nullptr;
    KrPaintInfo* m_paintInfo = nullptr;
    OpenGLRender* m_glRender = nullptr;
    Direct3DRender* m_d3dRender = nullptr;
    // The renderer this engine draws with; null when none could start.
    IRender* m_render = nullptr;
};
