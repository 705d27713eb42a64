// The splash sequence: the brightness of its pictures over time and under
// clicks, the pictures it shows in turn, and a completion reported once.
#include "tests/support/SceneTestFixture.h"
#include "tests/tools/PngFile.h"

#include "engine/nodes/KrCanvas.h"
#include "scenes/SplashScene.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using scenetest::SceneTest;

// The timings of the sequence the tests play: the first picture fades in
// over 1 s, the middle one over 0.5 s, the last fades out over 2 s.
constexpr const char* kThreePictures =
    "<Splash hold=\"1\" in=\"0.5\" out=\"0.5\" firstIn=\"1\" lastOut=\"2\">\n"
    "  <Image filename=\"first.png\"/>\n"
    "  <Image/>\n"
    "  <Image filename=\"second.png\"/>\n"
    "  <Image filename=\"third.png\"/>\n"
    "</Splash>\n";

struct Step {
    float dt;
    bool click;
};

class SplashSceneTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start();
        std::filesystem::create_directories("data/splash");
        for (const char* name : {"first.png", "second.png", "third.png"}) {
            vaultwriter::Picture picture(4, 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    picture.Set(x, y, vaultwriter::Pixel(200, 200, 200, 255));
            toolstest::SavePng(picture, std::string("data/splash/") + name);
        }
    }

    void writeSplash(const std::string& text) { writeFile("data/splash/splash.xml", text); }

    static void play(SplashScene& scene, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (step.click) scene.onMouseUp(SDL_BUTTON_LEFT, 10, 10, nullptr);
            scene.update(step.dt);
        }
    }

    // n steps of a quarter of a second, without clicks.
    static std::vector<Step> quarters(int n)
    {
        return std::vector<Step>(static_cast<std::size_t>(n), {0.25f, false});
    }

    static std::vector<Step> join(std::vector<Step> a, const std::vector<Step>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // The colour multiplier of the picture on screen (all three are equal).
    static int brightnessOf(const SplashScene& scene)
    {
        const KrCanvas* image = scene.currentImage();
        return image ? image->CTransform(0).Multipliers().red : -1;
    }

    int linesWith(const std::string& channel, const std::string& text)
    {
        const std::vector<std::string> lines = linesOf(channel);
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
};

TEST_F(SplashSceneTest, BrightnessOverTimeAndClicks)
{
    writeSplash(kThreePictures);
    const Step click{0.25f, true};
    struct Case {
        const char* what;
        std::vector<Step> steps;
        unsigned int picture;
        int brightness;
    };
    const Case cases[] = {
        {"half way into the first picture's 1 s fade-in", quarters(2), 0, 127},
        {"three quarters into the first fade-in", quarters(3), 0, 191},
        {"the hold leaves the picture as the fade-in left it", quarters(5), 0, 191},
        {"half way into the first picture's 0.5 s fade-out", quarters(9), 0, 127},
        {"the first picture is over: the next one comes in black", quarters(11), 1, 0},
        {"half way into the middle picture's 0.5 s fade-in", quarters(12), 1, 127},
        {"a click half way into a fade-in jumps to the fade-out point of the same brightness",
         join(quarters(1), {click}), 0, 127},
        {"from that point the fade-out runs on", join(quarters(1), {click, {0.25f, false}}), 0, 0},
        {"and ends the picture a quarter of a second later",
         join(quarters(1), {click, {0.25f, false}, {0.25f, false}}), 1, 0},
        {"a click during the hold jumps to the start of the fade-out",
         join(quarters(5), {click, {0.25f, false}}), 0, 127},
        {"a click during the fade-out ends the picture: the next one comes in black",
         join(quarters(8), {click}), 1, 0},
        {"the last picture comes after the middle one's 2 s", join(quarters(11), quarters(9)), 2,
         0},
        {"the last picture fades out over 2 s: half way", join(quarters(11), quarters(9 + 10)), 2,
         127},
        {"a click during the last fade-out ends the sequence",
         join(join(quarters(11), quarters(9 + 8)), {click}), 3, -1},
    };
    for (const Case& c : cases) {
        SplashScene scene("Splash");
        scene.init();
        ASSERT_EQ(scene.imageCount(), 3u) << "an Image without filename is skipped";
        scene.startComing();
        play(scene, c.steps);
        EXPECT_EQ(scene.currentIndex(), c.picture) << c.what;
        EXPECT_EQ(brightnessOf(scene), c.brightness) << c.what;
        scene.release();
    }
}

TEST_F(SplashSceneTest, WithoutFadeInTheNextPictureIsShownAtFullBrightnessAtOnce)
{
    writeSplash("<Splash hold=\"0.5\" out=\"0.5\">\n"
                "  <Image filename=\"first.png\"/>\n"
                "  <Image filename=\"second.png\"/>\n"
                "</Splash>\n");
    SplashScene scene("Splash");
    scene.init();
    scene.startComing();
    play(scene, quarters(5));
    ASSERT_EQ(scene.currentIndex(), 1u);
    EXPECT_EQ(brightnessOf(scene), 255);
    // The first picture left the scene's tree; only the second hangs there.
    int canvases = 0;
    for (KrImNode* child = scene.getRoot()->FirstChild(); child; child = child->NextSibling()) {
        if (child->ToCanvas()) ++canvases;
    }
    EXPECT_EQ(canvases, 1);
    scene.release();
}

TEST_F(SplashSceneTest, TheSequenceCompletesOnceWhateverTheUpdatesAfterIt)
{
    struct Case {
        const char* what;
        const char* file;
        int stepsToEnd;
    };
    const Case cases[] = {
        {"three pictures", kThreePictures, 11 + 9 + 15},
        {"no picture loads", "<Splash><Image filename=\"missing.png\"/></Splash>", 0},
        {"no Splash element", "<Sequence/>", 0},
    };
    for (const Case& c : cases) {
        writeSplash(c.file);
        const int before = linesWith("DEBUG", "Scene::onActionCompleted(), scene Splash");
        SplashScene scene("Splash");
        scene.init();
        scene.startComing();
        play(scene, quarters(c.stepsToEnd));
        EXPECT_FALSE(scene.isCompleted()) << c.what;
        play(scene, quarters(20));
        EXPECT_TRUE(scene.isCompleted()) << c.what;
        EXPECT_EQ(linesWith("DEBUG", "Scene::onActionCompleted(), scene Splash") - before, 1)
            << c.what;
        scene.release();
    }
    EXPECT_EQ(linesWith("ERROR", "SplashScene::init(): can't find Splash element"), 1);
}

// Timings out of bounds are bounded, each with a warning: a hold of 1e17 s
// would outgrow the precision of the elapsed time, and no click could end
// its picture.
TEST_F(SplashSceneTest, TimingsOutOfBoundsAreBoundedAndClicksStillEndEachPicture)
{
    writeSplash("<Splash hold=\"1e17\" in=\"-3\" out=\"0.25\" firstIn=\"0.5\" lastOut=\"1e300\">\n"
                "  <Image filename=\"first.png\"/>\n"
                "  <Image filename=\"second.png\"/>\n"
                "</Splash>\n");
    SplashScene scene("Splash");
    testing::internal::CaptureStdout();
    scene.init();
    const std::string warnings = testing::internal::GetCapturedStdout();
    scene.startComing();
    const std::string line = "WARNING: data/splash/splash.xml line 1: element <Splash> attribute ";
    EXPECT_EQ(warnings, line + "<hold> = <1e17> is outside 0 to 60, 60 taken\n" + line +
                            "<in> = <-3> is outside 0 to 60, 0 taken\n" + line +
                            "<lastOut> = <1e300> is outside 0 to 60, 60 taken\n");

    play(scene, join(quarters(2), {{0.25f, true}, {0.25f, false}, {0.25f, false}}));
    EXPECT_EQ(scene.currentIndex(), 1u) << "the click ended the first picture's hold";
    EXPECT_EQ(brightnessOf(scene), 255);
    play(scene, {{0.25f, true}});
    play(scene, quarters(4 * 60));
    EXPECT_FALSE(scene.isCompleted());
    play(scene, quarters(2));
    EXPECT_TRUE(scene.isCompleted()) << "the last picture's fade-out ended within its bound";
    scene.release();
}

// Every picture is loaded before the sequence starts, while the game
// answers nothing: a file of thousands would hold it for a minute or more.
TEST_F(SplashSceneTest, AtMostSixteenPicturesAreLoadedWithAWarningForTheRest)
{
    struct Case {
        std::size_t listed;
        std::size_t shown;
        int warnings;
    } cases[] = {{3, 3, 0}, {16, 16, 0}, {17, 16, 1}, {3000, 16, 1}};
    for (const Case& c : cases) {
        std::string file = "<Splash hold=\"1\">\n  <Image/>\n";
        for (std::size_t i = 0; i < c.listed; ++i) file += "  <Image filename=\"first.png\"/>\n";
        writeSplash(file + "</Splash>\n");
        testsupport::RecordedLog::start();
        SplashScene scene("Splash");
        scene.init();
        EXPECT_EQ(scene.imageCount(), c.shown) << c.listed;
        EXPECT_EQ(linesWith("WARNING",
                            "SplashScene::init(): data/splash/splash.xml lists more than 16 "
                            "images, only the first 16 are shown"),
                  c.warnings)
            << c.listed;
        scene.release();
    }
}

TEST_F(SplashSceneTest, UpdatesBeforeTheSceneComesStartFromTheFirstPicture)
{
    // The scene manager updates a scene during its fade-in, before it comes.
    writeSplash(kThreePictures);
    SplashScene scene("Splash");
    scene.init();
    play(scene, quarters(2));
    EXPECT_EQ(scene.currentIndex(), 0u);
    EXPECT_EQ(brightnessOf(scene), 127);
    scene.startComing();
    play(scene, quarters(1));
    EXPECT_EQ(brightnessOf(scene), 63);
    scene.release();

    SplashScene never("Never");
    never.update(0.25f);
    EXPECT_TRUE(never.isCompleted()) << "a splash that was never initialised has nothing to show";
}

}  // namespace
