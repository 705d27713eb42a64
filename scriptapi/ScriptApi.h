#pragma once

#include <luabind/scope.hpp>

// The script API's areas. Each returns the registrations of its area, in the
// order scripts rely on; LuaManager::registerBindings joins them into the one
// module.

// The engine's node, sprite, colour and resource classes and the node
// globals setAdditive, setNodeScale, addNode and addNodeAdopt.
luabind::scope registerEngineBindings();
// ExpressionNode, with KrImNode as its base, and its two subclasses.
luabind::scope registerExpressionNodeBindings();
// Runnable, QuitRunner, AnimationNode, UVScroll, Game and the globals that
// reach the game's services without the global `game`.
luabind::scope registerGameBindings();
// Animation, FinalizedAnimation, DefaultFinalizedAnimation and
// KrImNodeLinearAnimation with its lane constants.
luabind::scope registerLinearAnimationBindings();
// KrImNodeCurveAnimation with its curve-parameter constants.
luabind::scope registerCurveAnimationBindings();
// IParameterCurve with its interpolation constants, the global getNO_VALUE
// and ParameterCurve.
luabind::scope registerParameterCurveBindings();
// SceneManager.
luabind::scope registerSceneManagerBindings();
// Scene and GameScene.
luabind::scope registerSceneBindings();
// SplashScene, with Scene as its base.
luabind::scope registerSplashSceneBindings();
// CutScene, with Scene as its base.
luabind::scope registerCutSceneBindings();
// SceneDialog, with CutScene as its base.
luabind::scope registerSceneDialogBindings();
// StoryManager and the globals diffLevel and tutLevel.
luabind::scope registerStoryManagerBindings();
// The classes uint_vector and string_vector.
luabind::scope registerContainerBindings();
// getText.
luabind::scope registerTextBindings();
// PolySensorShape, HiddenObjectState, HiddenObject, Inventory,
// HiddenObjectScene (with Scene as its base) and castToHiddenObjectScene.
luabind::scope registerHiddenObjectBindings();
