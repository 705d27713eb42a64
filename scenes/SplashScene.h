#pragma once

#include "app/InputEventHandler.h"
#include "app/MouseEventHandler.h"
#include "scenes/Scene.h"

#include <string>
#include <vector>

class KrCanvas;
class TiXmlElement;

// The pictures shown at start-up, one after another: each fades in from
// black, holds and fades out to black; a mouse button going up shortens the
// current one: during its fade-in or hold it starts the fade-out, during the
// fade-out it ends the picture. The pictures and timings come from "data/splash/splash.xml".
// Once the last picture has faded out the scene reports itself completed,
// once, and the story moves on.
class SplashScene : public Scene, public InputEventHandler, public MouseEventHandler {
public:
    static constexpr const char* SPLASH_FOLDER = "data/splash/";
    static constexpr const char* SPLASH_FILE = "splash.xml";
    // The longest hold or fade the file may set, in seconds. Far longer
    // times would outgrow the precision of the elapsed time, which then
    // stops moving, and no click could end the picture.
    static constexpr double MAX_TIMING = 60.0;
    // The most pictures the file may list: each is loaded before the
    // sequence starts, and the game answers nothing meanwhile.
    static constexpr std::size_t MAX_IMAGES = 16;

    explicit SplashScene(const std::string& name);
    // Leaves the game's mouse dispatch.
    ~SplashScene() override;

    void init() override;
    void release() override;
    // The scene has no node file.
    void loadFromXML() override {}
    // Starts the sequence from its first picture, without the base
    // behaviour (a splash has no dialogs and no play time).
    void startComing() override;
    void update(float dt) override;
    // Clicks count only while the scene is not frozen.
    void freezeChildren(bool freeze) override;

    bool onMouseUp(Uint8 button, float x, float y, const Uint8* keys) override;

    // The brightness b (0 to 1) as a colour transform: colour multipliers
    // b x 255 truncated, offsets 0, alpha 255, so the picture fades from and
    // to black rather than becoming transparent.
    static void setBrightness(KrImNode* node, double brightness);

    // For tests: the picture on screen now (null once the sequence is over)
    // and how many pictures the sequence has.
    KrCanvas* currentImage() const;
    std::size_t imageCount() const { return m_images.size(); }
    unsigned int currentIndex() const { return m_current; }

private:
    void readSplashFile();
    void readTimings(const TiXmlElement& splash);
    void loadImage(const std::string& filename);
    // Forgets every picture, deleting those that hang in no tree; those in
    // the scene's tree go with it.
    void dropUnshownImages();
    // The current picture is over: the next one comes.
    void nextImage();

    int m_clicks = 0;
    std::vector<KrCanvas*> m_images;
    double m_hold = 1.0;
    double m_fadeIn = 0.0;
    double m_fadeOut = 0.0;
    double m_firstIn = 0.0;
    double m_lastOut = 0.0;
    double m_elapsed = 0.0;
    unsigned int m_current = 0;
    // The completion has been reported: the story moves on once only.
    bool m_completionReported = false;
};
