#pragma once

#include "scriptapi/ScriptHolder.h"

#include <luabind/scope.hpp>

// Who owns what a script holds. One rule for every class of the script API:
//
// - The script owns an object that a Lua constructor made (KrSprite(...),
//   XButton(), ParameterCurve(), TableItem(...)). When its value is
//   collected the object is deleted with everything it owns, and it leaves
//   every tree, list and registry it was in: a node leaves its parent's
//   children and takes its own with it, a widget leaves the widget manager.
// - The engine owns every object that native code hands to scripts: the
//   game and its managers, scenes and the nodes of their trees, the
//   laboratory's table, hidden objects, their states and shapes, the
//   inventory, the task bar and its hints, resources and vaults. The
//   script's value is a handle: once the object is gone, every call that
//   takes the value is a Lua error naming its class ("the LaboratoryTable
//   was released"), never a read of freed memory.
// - A node owns its children: deleting a node anywhere deletes its subtree.
//   A node's owner is its parent while it has one.
// - An object passes from the script to a native owner only through an
//   adopting call (adoptArgument, scriptapi/ScriptAdoption.h), and only once
//   the receiver has taken it: addNode and addNodeAdopt (the node's new
//   parent), UVScroll.setSprite, XButton.setIcon, the Slider's four parts,
//   LaboratoryTable.addItem and the curve setters of KrImNodeCurveAnimation.
//   From then on the value is a handle. An object the script handed over
//   before, or whose object is gone, is refused with a log line, and so is
//   one the script never owned, except a node that no node and no scene
//   holds, which the receiver takes (scriptapi/NodeAdoption.h).
//
// How it is kept: each class whose objects can go while a script holds them
// derives from tarnsel::Lifeline, and the values of its objects hold a
// ScriptHolder (scriptapi/ScriptHolder.h), made by scriptConstructor for a
// Lua constructor and by the converters of ScriptHolder.h for every pointer
// and reference that native code hands out. A binding that would hand such an
// object out another way does not compile (engine/tarnsel/Lifeline.h).
// Values that scripts make and that no call takes over are the script's
// alone, with the binding library's own holder: colours and colour
// transforms, schemes, the copies that getters return, node animations,
// sliders and texture scrollers.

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
