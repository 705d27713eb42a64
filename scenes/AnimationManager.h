#pragma once

#include "engine/animation/AnimationEventListener.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Animation;
class KrImNodeCurveAnimation;
class TiXmlElement;

// The keyframe animations of the animation-group files in "data/animations/",
// each under the key group name + "_" + object name.
//
// Every caller gets an animation object of its own: a node steps the
// animation it runs and the animation calls back its listener, so one object
// shared between two nodes would run at double speed, and a listener would be
// left dangling once its scene is gone. The manager keeps only what is needed
// to build the copies. Main thread only.
class AnimationManager : public AnimationEventListener {
public:
    AnimationManager() = default;
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Reads "data/animations/" + fileName once; a file that cannot be read is
    // not tried again until clear. An object read again replaces the earlier
    // one under its key. Damaged files and objects are logged and skipped.
    void loadFile(const std::string& fileName);

    // A new animation of the key, owned by the caller; null when there is none.
    std::unique_ptr<KrImNodeCurveAnimation> findAnimation(const std::string& key) const;
    std::unique_ptr<KrImNodeCurveAnimation> getAnimation(const std::string& groupName,
                                                         const std::string& objectName) const;
    // The key an animation from findAnimation was made from; an empty string
    // for any other animation (its clones included).
    const std::string& getAnimationName(const Animation* animation) const;

    // Forgets every animation and every file read, so files are read again
    // when next asked for. Animations already handed out stay valid.
    void clear();

    void onAnimationEvent(AnimationEvent event) override;

private:
    struct Key {
        float time;
        float x;
        float y;
        float scale;
        float rotation;
        int alpha;
        bool hasEvent;
        std::string event;
    };

    struct Recipe {
        bool hasCycled = false;
        bool cycled = false;
        std::vector<Key> keys;
    };

    // Reads one object of a group into recipe; false, logged, when it is damaged.
    static bool readObject(const TiXmlElement& element, const std::string& path, Recipe& recipe);

    std::map<std::string, Recipe> m_animations;
    std::set<std::string> m_loadedFiles;
};
