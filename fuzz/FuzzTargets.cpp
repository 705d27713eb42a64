#include "fuzz/FuzzTargets.h"

namespace fuzz {

extern const Target kAnimationGroupTarget;
extern const Target kCutSceneTarget;
extern const Target kDialogTarget;
extern const Target kHiddenObjectStateTarget;
extern const Target kHiddenObjectTarget;
extern const Target kIniTarget;
extern const Target kJpeg2000Target;
extern const Target kNodeLoaderTarget;
extern const Target kParticleTarget;
extern const Target kProfileTarget;
extern const Target kPuzzleTarget;
extern const Target kSceneListTarget;
extern const Target kScriptApiTarget;
extern const Target kSettingsTarget;
extern const Target kSplashTarget;
extern const Target kTextTableTarget;
extern const Target kVaultTarget;
extern const Target kXmlNestingTarget;

const std::vector<Target>& targets()
{
    static const std::vector<Target> all = {
        kVaultTarget,      kTextTableTarget,    kParticleTarget,          kIniTarget,
        kProfileTarget,    kSceneListTarget,    kAnimationGroupTarget,    kNodeLoaderTarget,
        kJpeg2000Target,   kHiddenObjectTarget, kHiddenObjectStateTarget, kPuzzleTarget,
        kDialogTarget,     kSplashTarget,       kCutSceneTarget,          kSettingsTarget,
        kXmlNestingTarget, kScriptApiTarget,
    };
    return all;
}

const Target* findTarget(const std::string& name)
{
    for (const Target& target : targets())
        if (name == target.name) return &target;
    return nullptr;
}

}  // namespace fuzz
