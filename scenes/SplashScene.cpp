#include "scenes/SplashScene.h"

#include "app/Game.h"
#include "app/log/Log.h"
#include "engine/KrColorTransform.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/tarnsel/XmlValues.h"
#include "platform/Paths.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneNodeLoader.h"

#include <tinyxml.h>

#include <memory>

SplashScene::SplashScene(const std::string& name) : Scene(name) {}

SplashScene::~SplashScene()
{
    if (Game* game = Game::getInstance()) game->removeMouseHandler(this);
}

void SplashScene::init()
{
    dropUnshownImages();
    m_images.clear();
    Scene::init();
    m_clicks = 0;
    m_elapsed = 0.0;
    m_current = 0;
    m_completionReported = false;
    readSplashFile();
    if (!m_images.empty()) addNode(m_images.front(), m_sceneRoot);
}

void SplashScene::readSplashFile()
{
    const std::string path = std::string(SPLASH_FOLDER) + SPLASH_FILE;
    TiXmlDocument document;
    if (!tarnsel::loadXmlFile(document, platform::resolveDataPath(path))) {
        logXmlLoadError(path, &document);
        return;
    }
    const TiXmlElement* splash = document.FirstChildElement("Splash");
    if (!splash) {
        log_line(ERROR()) << "SplashScene::init(): can't find Splash element";
        return;
    }
    readTimings(*splash);
    std::size_t listed = 0;
    for (const TiXmlElement* image = splash->FirstChildElement("Image"); image;
         image = image->NextSiblingElement("Image")) {
        const char* filename = image->Attribute("filename");
        if (!filename) continue;
        if (++listed > MAX_IMAGES) {
            log_line(WARNING()) << "SplashScene::init(): " << path << " lists more than "
                                << MAX_IMAGES << " images, only the first " << MAX_IMAGES
                                << " are shown";
            break;
        }
        loadImage(filename);
    }
}

void SplashScene::readTimings(const TiXmlElement& splash)
{
    const struct {
        const char* name;
        double& value;
    } timings[] = {{"hold", m_hold},
                   {"in", m_fadeIn},
                   {"out", m_fadeOut},
                   {"firstIn", m_firstIn},
                   {"lastOut", m_lastOut}};
    for (const auto& timing : timings)
        tarnsel::readBoundedDoubleAttribute(&splash, timing.name, timing.value, 0.0, MAX_TIMING);
}

void SplashScene::loadImage(const std::string& filename)
{
    const std::string path = SPLASH_FOLDER + filename;
    std::string error;
    std::unique_ptr<KrCanvasResource> resource =
        createCanvasResourceFromImage(platform::resolveDataPath(path), error);
    if (!resource) {
        log_line(ERROR()) << "SplashScene::init(): can't load image " << path << " (" << error
                          << ")";
        return;
    }
    m_images.push_back(new KrCanvas(resource.release()));
}

void SplashScene::dropUnshownImages()
{
    for (KrCanvas*& image : m_images) {
        if (image && !image->Parent()) delete image;
        image = nullptr;
    }
}

void SplashScene::release()
{
    dropUnshownImages();
    Scene::release();
    m_images.clear();
}

void SplashScene::startComing()
{
    m_elapsed = 0.0;
    m_clicks = 0;
    // Pictures already played through are gone: the sequence starts again
    // only while its first picture is there (the scene may have run a while
    // during its own fade-in, before it came).
    if (!m_images.empty() && m_images.front()) m_current = 0;
}

void SplashScene::freezeChildren(bool freeze)
{
    if (Game* game = Game::getInstance()) {
        if (freeze) {
            game->removeMouseHandler(this);
        } else {
            game->addMouseHandler(this);
        }
    }
    Scene::freezeChildren(freeze);
}

bool SplashScene::onMouseUp(Uint8, float, float, const Uint8*)
{
    ++m_clicks;
    return false;
}

void SplashScene::update(float dt)
{
    if (m_current >= m_images.size()) {
        // Reported once: the story moves on (and the profile is saved) for
        // this completion only, however long the scene stays.
        if (!m_completionReported) {
            m_completionReported = true;
            onActionCompleted();
            onSceneCompleted();
        }
        return;
    }

    m_elapsed += dt;
    const double in = m_current == 0 ? m_firstIn : m_fadeIn;
    const double out = m_current + 1 == m_images.size() ? m_lastOut : m_fadeOut;
    const double holdEnd = in + m_hold;

    // A click during the fade-out ends the picture: a long fade, the last
    // one above all, would otherwise be waited out whatever the player does.
    const bool cutShort = m_clicks != 0 && m_elapsed >= holdEnd;
    if (m_clicks != 0 && m_elapsed < holdEnd) {
        // From the fade-in to the point of the fade-out with the same
        // brightness; from the hold to the start of the fade-out.
        m_elapsed = m_elapsed < in ? holdEnd + out - out * m_elapsed / in : holdEnd;
    }

    KrCanvas* image = m_images[m_current];
    if (cutShort || m_elapsed > holdEnd + out) {
        nextImage();
    } else if (in > 0.0 && m_elapsed < in) {
        setBrightness(image, m_elapsed / in);
    } else if (out > 0.0 && m_elapsed > holdEnd) {
        setBrightness(image, 1.0 - (m_elapsed - holdEnd) / out);
    }
    m_clicks = 0;
}

void SplashScene::nextImage()
{
    m_elapsed = 0.0;
    // The last picture stays on screen (black by now) until the scene goes.
    if (m_current + 1 < m_images.size()) {
        deleteNode(m_images[m_current]);
        m_images[m_current] = nullptr;
    }
    ++m_current;
    if (m_current >= m_images.size()) return;
    KrCanvas* next = m_images[m_current];
    addNode(next, m_sceneRoot);
    if (m_fadeIn > 0.0) setBrightness(next, 0.0);
}

KrCanvas* SplashScene::currentImage() const
{
    return m_current < m_images.size() ? m_images[m_current] : nullptr;
}

void SplashScene::setBrightness(KrImNode* node, double brightness)
{
    if (!node) return;
    const int value = static_cast<int>(brightness * 255.0);
    KrColorTransform color;
    color.SetRed(value, 0);
    color.SetGreen(value, 0);
    color.SetBlue(value, 0);
    color.SetAlpha(255);
    node->SetColor(color, KR_ALL_WINDOWS);
}
