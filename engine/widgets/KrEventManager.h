#pragma once

#include <SDL.h>

#include <vector>

class KrEngine;
class KrImNode;
class KrNodeTree;
class KrWidget;

// Routes SDL keyboard and mouse events to the engine's widgets: it keeps
// the widget with key focus, the one under the mouse (hover), the one that
// holds the mouse while a drag runs (capture), the held mouse button and the
// keyboard accelerators. The game's pump offers it every event first and
// learns whether a widget took it.
//
// A process-wide service, a function-local static of GetInstance: made on
// first use, destroyed at exit. It owns no widget; every widget leaves it
// when destroyed. Widgets called by it may delete widgets and nodes (a click
// that closes a window): after each call it reads its fields anew and
// checks that the widget it called and the hit nodes it keeps still exist.
// Main thread only.
class KrEventManager {
public:
    // The modifier mask of an accelerator that fires with any modifiers.
    static constexpr int ANY_MODIFIERS = 0xFFFF;

    // Null once the instance has been destroyed at exit.
    static KrEventManager* GetInstance();

    // Where the pointer stood at the last mouse event handled, as the
    // widgets saw it; SDL's own idea of it before the first.
    void PointerPosition(int& x, int& y) const;

    // A widget that enters the tree; one that can take key focus becomes a
    // candidate (once) and takes the focus when no widget has it, or when it
    // can take keys and the holder cannot (frozen, disabled, hidden or out
    // of the tree).
    void AddWidget(KrWidget* widget);
    // Forgets the widget everywhere without calling it; focus does not pass
    // to another candidate.
    void RemoveWidget(KrWidget* widget);
    // The old focus widget loses focus, the new one (null allowed) gains it.
    void SetKeyFocus(KrWidget* widget);
    // SetKeyFocus, only for a focus candidate.
    void RequestKeyFocus(KrWidget* widget);
    // One accelerator per widget: a second call replaces its key.
    void SetAccelerator(int key, KrWidget* widget);
    // Radio behaviour among the widget siblings of a group member.
    void SelectInGroup(KrWidget* widget);

    // True when a widget took the event. A null engine or tree takes none.
    bool HandleEvent(const SDL_Event& event, KrEngine* engine);
    bool HandleEvent(const SDL_Event& event, KrNodeTree* tree);
    // Freezes or thaws every widget below node (not node itself); a hover
    // widget that becomes frozen gets the mouse-out and loses the hover.
    void SetSubtreeFrozen(KrImNode* node, bool frozen);
    // A motion to where the pointer is (where the last mouse event handled
    // had it; before any, where SDL has it), so that hover follows nodes
    // that moved, appeared or changed traceability or visibility. Asked for while
    // an event is being handled (a widget's listener hid something), it
    // comes once that event is done, and once only: a listener that answers
    // the refresh's mouse-out by showing the node again cannot make it
    // recur.
    void RefreshMouseOver(KrEngine* engine);
    void RefreshMouseOver(KrNodeTree* tree);

    // Forgets every widget and the held button: a fresh start.
    void Clear();

    KrWidget* KeyFocus() const { return m_keyFocus; }
    KrWidget* Hover() const { return m_hover; }
    KrImNode* HoverHitNode() const { return m_hoverHit; }
    KrWidget* Capture() const { return m_capture; }
    KrImNode* CaptureHitNode() const { return m_captureHit; }
    int HeldButton() const { return m_heldButton; }
    const std::vector<KrWidget*>& FocusCandidates() const { return m_focusCandidates; }

    KrEventManager(const KrEventManager&) = delete;
    KrEventManager& operator=(const KrEventManager&) = delete;

private:
    struct Accelerator {
        int modifiers;
        int key;
        KrWidget* widget;
    };
    struct Target {
        KrWidget* widget = nullptr;
        KrImNode* hit = nullptr;
    };

    KrEventManager();
    ~KrEventManager();

    bool Dispatch(const SDL_Event& event, KrNodeTree* tree);
    void RefreshNow(KrNodeTree* tree);
    bool KeyDown(const SDL_KeyboardEvent& key, KrNodeTree* tree);
    bool KeyUp(const SDL_KeyboardEvent& key, KrNodeTree* tree);
    bool Motion(const SDL_MouseMotionEvent& motion, KrNodeTree* tree);
    bool Button(const SDL_MouseButtonEvent& button, KrNodeTree* tree);
    // The first accelerator for the key whose widget can take it (usable,
    // shown and in the tree); null for none.
    KrWidget* FindAccelerated(const SDL_KeyboardEvent& key, KrNodeTree* tree) const;
    // The widget above the visible node hit at the point; none for a hidden one.
    Target FindTarget(int x, int y, KrNodeTree* tree) const;
    // The hit node kept for widget when it still hangs below it, else null.
    static KrImNode* LiveHit(KrWidget* widget, KrImNode* hit);
    static bool IsUsable(KrWidget* widget);
    // Usable, visible and in the tree.
    static bool CanTakeKeys(KrWidget* widget);
    void ClearHover();
    void ClearCapture();

    KrWidget* m_keyFocus = nullptr;
    KrWidget* m_hover = nullptr;
    KrImNode* m_hoverHit = nullptr;
    KrWidget* m_capture = nullptr;
    KrImNode* m_captureHit = nullptr;
    int m_heldButton = 0;
    std::vector<KrWidget*> m_focusCandidates;
    std::vector<Accelerator> m_accelerators;
    // The accelerator whose key went down, which only that key going up
    // completes: a key let go over a window that came while it was held
    // (the Return that opened a message) does not press that window's
    // button.
    KrWidget* m_acceleratorDown = nullptr;
    int m_acceleratorDownKey = 0;
    // Where the last mouse event handled had the pointer.
    bool m_pointerKnown = false;
    int m_pointerX = 0;
    int m_pointerY = 0;
    // Events being handled, one inside another.
    int m_handling = 0;
    // The tree whose refresh was asked for while handling; null for none.
    KrNodeTree* m_pendingRefresh = nullptr;
    bool m_refreshing = false;
};
