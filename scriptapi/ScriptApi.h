#pragma once

#include <luabind/scope.hpp>

// The script API's areas. Each returns the registrations of its area, in the
// order scripts rely on; LuaManager::registerBindings joins them into the one
// module.

// The engine's node, sprite, text box, widget, colour and resource classes
// and the globals setTextColor, setAdditive, setNodeScale, addNode and
// addNodeAdopt.
luabind::scope registerEngineBindings();
// ExpressionNode, with KrImNode as its base, and its two subclasses.
luabind::scope registerExpressionNodeBindings();
// Runnable, QuitRunner, AnimationNode, UVScroll, Game and the globals that
// reach the game's services without the global `game`.
luabind::scope registerGameBindings();
// XButton, with KrImNode as its base, and its key, state and sound-event
// constants.
luabind::scope registerXButtonBindings();
// Animation, FinalizedAnimation, DefaultFinalizedAnimation and
// KrImNodeLinearAnimation with its lane constants.
luabind::scope registerLinearAnimationBindings();
// KrImNodeCurveAnimation with its curve-parameter constants.
luabind::scope registerCurveAnimationBindings();
// KrImNodePoolAnimation with its key, channel and loop constants.
luabind::scope registerPoolAnimationBindings();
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
// DialogWindow, with Scene as its base.
luabind::scope registerDialogWindowBindings();
// StartMenu, with Scene as its base.
luabind::scope registerStartMenuBindings();
// SliderTraveller, BarTraveller, SliderButton and Slider.
luabind::scope registerSliderBindings();
// Diary, with Scene as its base.
luabind::scope registerDiaryBindings();
// StoryManager and the globals diffLevel and tutLevel.
luabind::scope registerStoryManagerBindings();
// The classes uint_vector and string_vector.
luabind::scope registerContainerBindings();
// getText.
luabind::scope registerTextBindings();
// initXButtonText and initXButtonTextUnshifted.
luabind::scope registerXButtonTextBindings();
// TaskHint and TaskBar, the hidden-object scene's tasks.
luabind::scope registerTaskBarBindings();
// LaboratoryTable (with the LabToolType constants), TableItem and
// Laboratory (with Scene as its base).
luabind::scope registerLaboratoryBindings();
// PolySensorShape, HiddenObjectState, HiddenObject, Inventory,
// HiddenObjectScene (with Scene as its base) and castToHiddenObjectScene.
luabind::scope registerHiddenObjectBindings();
