// Textures that the loader thread makes in its own OpenGL context are drawn
// by the main thread's context.
#include "app/ResourceManager.h"

#include "engine/render/KrHWTexture.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrTextureResource.h"
#include "platform/GlxLoaderContext.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// As in the game: Xlib is made thread-safe before any display is opened.
const bool kXlibThreaded = XInitThreads() != 0;

TEST(GlxLoaderContextTest, IsNotMadeWithoutAnOpenGLWindow)
{
    EXPECT_EQ(platform::GlxLoaderContext::create(), nullptr);
}

class LoaderContextDrawTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kXlibThreaded);
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        folder_.makeFolder("Data/Eng");
    }

    testsupport::ScopedWorkingFolder working{folder_.path()};
};

TEST_F(LoaderContextDrawTest, TextureLoadedInTheBackgroundDrawsOnTheMainContext)
{
    vaultwriter::VaultWriter writer;
    vaultwriter::Texture texture;
    texture.name = "RED";
    texture.number = 3;
    texture.picture = vaultwriter::Picture(4, 4, vaultwriter::Pixel(250, 20, 10));
    ASSERT_TRUE(writer.AddTexture(texture));
    ASSERT_TRUE(writer.WriteFile(folder_.file("Data/Eng/Red.dat")));

    std::unique_ptr<platform::GlxLoaderContext> context = platform::GlxLoaderContext::create();
    ASSERT_NE(context, nullptr);
    ResourceManager manager;
    manager.setup();
    manager.setLoaderContext(context.get());
    manager.addToQueue("red.dat");
    manager.loadQueue();

    KrResourceVault* vault = manager.getVault("RED.DAT");
    ASSERT_NE(vault, nullptr);
    KrTextureResource* red = vault->GetTextureResource(3);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(red->HardwareTexture(), nullptr) << "made on the loader thread";

    // The whole window in the picture's middle texel.
    const KrTexturePlacement& at = red->Placement();
    const float u = (at.left + at.right) / 2;
    const float v = (at.top + at.bottom) / 2;
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, red->HardwareTexture()->GetHandle());
    glBegin(GL_QUADS);
    glTexCoord2f(u, v);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(isRGB(screenPixel(400, 300), 250, 20, 10));

    manager.unloadAll();
    manager.setLoaderContext(nullptr);
}

}  // namespace
