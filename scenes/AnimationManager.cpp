#include "scenes/AnimationManager.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/animation/ParameterCurve.h"
#include "platform/Paths.h"
#include "engine/tarnsel/XmlText.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

const char* const ANIMATION_FOLDER = "data/animations/";

// An animation handed out by the manager, which remembers its key.
class KeyedCurveAnimation : public KrImNodeCurveAnimation {
public:
    explicit KeyedCurveAnimation(const std::string& key) : m_key(key) {}
    const std::string& key() const { return m_key; }

private:
    std::string m_key;
};

bool onlySpacesFrom(const char* end)
{
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    return *end == '\0';
}

// An absent attribute reads as 0; false for one that is not a finite number.
bool readFloat(const TiXmlElement& element, const char* name, float& value)
{
    value = 0.0f;
    const char* text = element.Attribute(name);
    if (!text) return true;
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end != text && onlySpacesFrom(end) && std::isfinite(value);
}

// An absent attribute reads as 0; false for one that is not an integer.
bool readInt(const TiXmlElement& element, const char* name, int& value)
{
    value = 0;
    const char* text = element.Attribute(name);
    if (!text) return true;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end == text || !onlySpacesFrom(end) || errno == ERANGE || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

}  // namespace

void AnimationManager::loadFile(const std::string& fileName)
{
    if (!m_loadedFiles.insert(fileName).second) return;

    const std::string path = ANIMATION_FOLDER + fileName;
    TiXmlDocument document;
    if (!tarnsel::loadXmlFile(document, platform::resolveDataPath(path))) {
        log_line(DEBUG()) << "Error reading XML file: '" << document.ErrorDesc()
                          << "' row = " << document.ErrorRow() + 1 << " col = " << document.ErrorCol() + 1;
        log_line(WARNING()) << "AnimationManager: can't read animation group <" << path << ">";
        return;
    }

    const TiXmlElement* group = document.FirstChildElement("AnimationGroup");
    const char* groupName = group ? group->Attribute("name") : nullptr;
    if (!groupName || !*groupName) {
        log_line(WARNING()) << "AnimationManager: <" << path << "> has no AnimationGroup with a name, skipped";
        return;
    }

    for (const TiXmlElement* object = group->FirstChildElement(); object; object = object->NextSiblingElement()) {
        const char* objectName = object->Attribute("object");
        if (!objectName || !*objectName) {
            log_line(WARNING()) << "AnimationManager: <" << path << "> line " << object->Row()
                                << ": an object without its name, skipped";
            continue;
        }
        Recipe recipe;
        if (readObject(*object, path, recipe)) {
            m_animations[std::string(groupName) + "_" + objectName] = std::move(recipe);
        }
    }
}

bool AnimationManager::readObject(const TiXmlElement& element, const std::string& path, Recipe& recipe)
{
    const auto damaged = [&](const TiXmlElement& where, const char* what) {
        log_line(WARNING()) << "AnimationManager: <" << path << "> line " << where.Row() << ", object <"
                            << element.Attribute("object") << ">: " << what << ", the object is skipped";
        return false;
    };

    int cycled = 0;
    if (!readInt(element, "cycled", cycled)) return damaged(element, "cycled is not an integer");
    recipe.hasCycled = element.Attribute("cycled") != nullptr;
    recipe.cycled = cycled != 0;

    // The curves look keys up by bisection, so their times must not go back.
    float lastTime = 0.0f;
    for (const TiXmlElement* keyElement = element.FirstChildElement(); keyElement;
         keyElement = keyElement->NextSiblingElement()) {
        Key key{};
        if (!readFloat(*keyElement, "time", key.time) || !readFloat(*keyElement, "x", key.x) ||
            !readFloat(*keyElement, "y", key.y) || !readFloat(*keyElement, "scX", key.scale) ||
            !readFloat(*keyElement, "rot", key.rotation) || !readInt(*keyElement, "alpha", key.alpha)) {
            return damaged(*keyElement, "a key value is not a number");
        }
        if (key.time < lastTime) return damaged(*keyElement, "a key's time lies before the previous key's");
        lastTime = key.time;
        if (const char* event = keyElement->Attribute("event")) {
            key.hasEvent = true;
            key.event = event;
        }
        recipe.keys.push_back(key);
    }
    return true;
}

std::unique_ptr<KrImNodeCurveAnimation> AnimationManager::findAnimation(const std::string& key) const
{
    const auto found = m_animations.find(key);
    if (found == m_animations.end()) return nullptr;
    const Recipe& recipe = found->second;

    auto animation = std::make_unique<KeyedCurveAnimation>(found->first);
    auto* x = new ParameterCurve;
    auto* y = new ParameterCurve;
    auto* scaleX = new ParameterCurve;
    auto* scaleY = new ParameterCurve;
    auto* rotation = new ParameterCurve;
    auto* alpha = new ParameterCurve;
    for (const Key& k : recipe.keys) {
        x->addKey(k.time, k.x, IParameterCurve::LINEAR);
        y->addKey(k.time, k.y, IParameterCurve::LINEAR);
        // The files give one scale for both axes.
        scaleX->addKey(k.time, k.scale, IParameterCurve::LINEAR);
        scaleY->addKey(k.time, k.scale, IParameterCurve::LINEAR);
        rotation->addKey(k.time, k.rotation, IParameterCurve::LINEAR);
        alpha->addKey(k.time, static_cast<float>(k.alpha), IParameterCurve::LINEAR);
        if (k.hasEvent) animation->addEvent(k.event, k.time);
    }
    animation->setXCurve(x);
    animation->setYCurve(y);
    animation->setXScaleCurve(scaleX);
    animation->setYScaleCurve(scaleY);
    animation->setRotationCurve(rotation);
    animation->setAlphaCurve(alpha);
    if (recipe.hasCycled) animation->setCycled(recipe.cycled);
    return animation;
}

std::unique_ptr<KrImNodeCurveAnimation> AnimationManager::getAnimation(const std::string& groupName,
                                                                       const std::string& objectName) const
{
    return findAnimation(groupName + "_" + objectName);
}

const std::string& AnimationManager::getAnimationName(const Animation* animation) const
{
    static const std::string none;
    const auto* keyed = dynamic_cast<const KeyedCurveAnimation*>(animation);
    return keyed ? keyed->key() : none;
}

void AnimationManager::clear()
{
    m_animations.clear();
    m_loadedFiles.clear();
}

void AnimationManager::onAnimationEvent(AnimationEvent) {}
