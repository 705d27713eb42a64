#include "engine/KrEngine.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/render/Direct3DRender.h"
#include "engine/render/OpenGLRender.h"
#include "engine/tarnsel/ErrorLine.h"

#include <GL/gl.h>

#include <vector>

OpenGLRender* KrEngine::s_glRender = nullptr;
Direct3DRender* KrEngine::s_d3dRender = nullptr;
IRender* KrEngine::s_currentRender = nullptr;

KrEngine::KrEngine(SDL_Surface* screen, bool useOpenGL) : m_screen(screen)
{
    if (!screen) {
        tarnsel::printError("KrEngine::KrEngine - no screen surface");
        m_initedSuccessFully = false;
        return;
    }
    m_paintInfo = new KrPaintInfo(screen, useOpenGL ? KrPaintInfo::OPENGL : KrPaintInfo::DIRECT3D);

    m_d3dRender = new Direct3DRender;
    s_d3dRender = m_d3dRender;
    m_glRender = new OpenGLRender;
    s_glRender = m_glRender;

    m_screenBounds = KrRect(0, 0, screen->w - 1, screen->h - 1);
    for (int window = 0; window < m_numWindows; ++window) {
        m_windowBounds[window] = m_screenBounds;
        m_fillBackground[window] = true;
        m_backgroundColor[window] = KrRGBA(0, 0, 0, 255);
    }

    if (!(screen->flags & SDL_OPENGL)) {
        // Both renderers draw through the window's OpenGL context.
        tarnsel::printError("KrEngine::KrEngine - the screen is not an OpenGL surface");
        m_initedSuccessFully = false;
    } else if (m_paintInfo->GetRenderMode() == KrPaintInfo::OPENGL) {
        m_render = m_glRender;
        m_glRender->SetUp(screen->format->BytesPerPixel, screen->w, screen->h,
                          (screen->flags & SDL_FULLSCREEN) == 0);
    } else {
        m_render = m_d3dRender;
        m_initedSuccessFully = m_d3dRender->SetUp(screen->h, screen->format->BytesPerPixel,
                                                  screen->w, (screen->flags & SDL_FULLSCREEN) == 0);
    }
    s_currentRender = m_render;

    if (m_render && m_initedSuccessFully) {
        m_renderTarget = m_render->CreateRenderTarget(screen->w, screen->h, false);
        if (!m_renderTarget) {
            tarnsel::printError("KrEngine::KrEngine - no render target, the DEFAULT layer is drawn "
                                "straight onto the screen");
        }
    }

    SDL_EnableUNICODE(1);

    if (m_initedSuccessFully) {
        m_tree = new KrNodeTree(
            this, std::vector<KrRect>(m_windowBounds, m_windowBounds + m_numWindows));
    }
}

KrEngine::~KrEngine()
{
    delete m_tree;
    if (m_render && m_renderTarget) m_render->DeleteRenderTarget(m_renderTarget);
    m_renderTarget = nullptr;
    delete m_glRender;
    delete m_d3dRender;
    delete m_paintInfo;
    // Textures and resources find the renderer through these: once the
    // engine is gone they must see none.
    if (s_glRender == m_glRender) s_glRender = nullptr;
    if (s_d3dRender == m_d3dRender) s_d3dRender = nullptr;
    if (s_currentRender == m_render) s_currentRender = nullptr;
}

void KrEngine::ResetWindows()
{
    for (int window = 0; window < m_numWindows; ++window) {
        m_fillBackground[window] = false;
        m_backgroundColor[window] = KrRGBA(0, 0, 0, 255);
    }
}

void KrEngine::Draw()
{
    if (!m_tree || !m_render) return;

    // The DEFAULT layer goes through the target only when a node grabs it
    // at "postprocess"; otherwise it goes straight to the screen, the right
    // way up, which spares copying the whole target onto the screen.
    const bool toTarget = m_renderTarget && ReadsTarget(m_tree->OffsetRoot());
    m_render->BeginFrame(toTarget ? m_renderTarget : nullptr, toTarget);
    const bool clearsToBackground = ClearsToBackground();
    if (clearsToBackground) {
        // The first window's fill would cover the whole cleared picture: the
        // clear lays it down instead, one pass over the pixels less. The
        // game's own clear colour stays as it was.
        GLfloat previous[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
        const KrRGBA& colour = m_backgroundColor[0];
        glClearColor(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, 1.0f);
        m_render->Clear(0);
        glClearColor(previous[0], previous[1], previous[2], previous[3]);
    } else {
        m_render->Clear(0);
    }
    m_tree->UpdateTransforms();
    DrawPass(0, clearsToBackground);
    // Drawing straight to the screen keeps the frame open: the Direct3D
    // renderer would present an end of frame on the screen before the
    // POSTPROCESS layer is drawn.
    if (toTarget) m_render->EndFrame();

    m_tree->OffsetRoot()->BroadcastCommand("postprocess");

    if (toTarget) {
        m_render->BeginFrame(nullptr, true);
        m_render->PresentTarget(m_renderTarget);
    }
    m_render->SetRenderTarget(nullptr, false);
    DrawPass(1, false);
    m_render->EndFrame();
    // The Direct3D renderer presents in its EndFrame.
    if (m_render == m_glRender) SDL_GL_SwapBuffers();
}

bool KrEngine::ReadsTarget(const KrImNode* node)
{
    if (node->ReadsTargetAtPostprocess()) return true;
    for (const KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (ReadsTarget(child)) return true;
    }
    return false;
}

bool KrEngine::ClearsToBackground() const
{
    return m_render == m_glRender && m_fillBackground[0] && m_windowBounds[0] == m_screenBounds;
}

void KrEngine::DrawPass(int mode, bool firstWindowFilled)
{
    for (int window = 0; window < m_numWindows; ++window) {
        const KrRect& bounds = m_windowBounds[window];
        // Direct3D has neither the background fill nor the clip planes.
        if (m_render != m_glRender) {
            m_tree->DrawLayer(mode, bounds, m_paintInfo, window);
            continue;
        }
        // The fill belongs under the DEFAULT picture: in the POSTPROCESS
        // pass it would cover the picture just presented.
        const bool filled = window == 0 && firstWindowFilled;
        if (mode == 0 && m_fillBackground[window] && !filled) FillBackground(window);

        const bool clipped = bounds != m_screenBounds;
        if (clipped) {
            const GLdouble planes[4][4] = {
                {1.0, 0.0, 0.0, -static_cast<GLdouble>(bounds.xmin)},
                {-1.0, 0.0, 0.0, static_cast<GLdouble>(bounds.xmax) + 1.0},
                {0.0, 1.0, 0.0, -static_cast<GLdouble>(bounds.ymin)},
                {0.0, -1.0, 0.0, static_cast<GLdouble>(bounds.ymax) + 1.0},
            };
            for (int plane = 0; plane < 4; ++plane) {
                glClipPlane(GL_CLIP_PLANE0 + plane, planes[plane]);
                glEnable(GL_CLIP_PLANE0 + plane);
            }
        }
        m_tree->DrawLayer(mode, bounds, m_paintInfo, window);
        if (clipped) {
            for (int plane = 0; plane < 4; ++plane) glDisable(GL_CLIP_PLANE0 + plane);
        }
    }
}

void KrEngine::FillBackground(int window) const
{
    const KrRect& bounds = m_windowBounds[window];
    const KrRGBA& colour = m_backgroundColor[window];
    const float left = static_cast<float>(bounds.xmin);
    const float top = static_cast<float>(bounds.ymin);
    const float right = static_cast<float>(bounds.xmax) + 1.0f;
    const float bottom = static_cast<float>(bounds.ymax) + 1.0f;

    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    OpenGLRender::SetBlendFunction(false);
    glColor4ub(colour.red, colour.green, colour.blue, 255);
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}

int KrEngine::GetWindowFromPoint(int x, int y) const
{
    for (int window = 0; window < m_numWindows; ++window) {
        if (m_windowBounds[window].Contains(x, y)) return window;
    }
    return -1;
}

const KrRect& KrEngine::WindowBounds(int window) const
{
    static const KrRect none;
    if (window < 0 || window >= m_numWindows) return none;
    return m_windowBounds[window];
}
