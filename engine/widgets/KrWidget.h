#pragma once

#include "engine/nodes/KrImNode.h"
#include "engine/tarnsel/Listener.h"
#include "engine/widgets/IKrWidgetListener.h"
#include "engine/widgets/KrScheme.h"
#include "engine/widgets/KrWidgetEvent.h"

#include <SDL.h>

#include <memory>
#include <string>

// The engine's interactive node. KrEventManager finds it under the mouse
// (through the drawables below it) and calls the operations below; it
// publishes its own events to subscribed listeners.
//
// Every call the manager makes may run listeners that delete this widget,
// other widgets or the nodes below them: the manager re-checks after each
// call (Life), and so must a widget that does more after notifying
// (Notify's result).
class KrWidget : public KrImNode, public IKrWidgetListener {
public:
    // Flags of GetWidgetFlags.
    enum WidgetFlags { NONE = 0, INPUT_WIDGET = 1 };

    explicit KrWidget(const KrScheme& scheme);
    ~KrWidget() override;

    virtual std::string GetTypeName() { return "Widget"; }
    // NONE; buttons and text widgets INPUT_WIDGET.
    virtual int GetWidgetFlags() { return NONE; }
    // held: the SDL number of the mouse button held down, 0 for none. x and
    // y are in the widget's own space; hit is the drawable under the mouse.
    virtual void MouseInOut(int held, bool inside, KrImNode* hit);
    virtual void MouseMove(int held, float x, float y, KrImNode* hit);
    // held is 0 on a button-up. True when the widget took the click.
    virtual bool MouseClick(int held, int button, float x, float y, KrImNode* hit);
    virtual bool MouseWheel(bool up, float x, float y, KrImNode* hit);
    virtual bool CanHaveKeyFocus() { return false; }
    virtual void KeyFocus(bool gained);
    virtual bool KeyEvent(const SDL_KeyboardEvent& event);
    virtual bool IsGroupMember() { return false; }
    virtual void GroupSelect(bool selected);
    virtual void Accelerate(bool down);
    virtual bool IsWidgetEnabled() { return m_enabled; }
    virtual void SetFrozen(bool frozen) { m_frozen = frozen; }
    // Its own flag, or that of the nearest ancestor widget.
    virtual bool IsFrozen();
    virtual bool WantsCapture() { return false; }
    virtual bool KeepsCaptureBetweenClicks() { return false; }

    KrWidget* ToWidget() override { return this; }
    // The base behaviour, then joining (leaving) KrEventManager, so that a
    // widget out of the tree is neither hover, capture nor focus.
    void NotifyAddedToTree() override;
    void NotifyLeavingTree() override;
    // The widget's own flag only: child widgets keep theirs.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() override { return m_enabled; }
    bool onWidgetEvent(KrWidget* source, const KrWidgetEvent& event) override;

    // The key symbol, with any modifiers, sends Accelerate to this widget.
    void SetAccelerator(int key);
    // The nearest ancestor node that is a widget, or null.
    KrWidget* ParentWidget() const;
    const KrScheme& Scheme() const { return m_scheme; }

    void AddListener(IKrWidgetListener* listener) { m_publisher.AddListener(listener); }
    void RemoveListener(IKrWidgetListener* listener) { m_publisher.RemoveListener(listener); }
    bool HasListener(const IKrWidgetListener* listener) const
    {
        return m_publisher.HasListener(listener);
    }

    // Sizes a widget is built with: at least 1.
    static int UsableSize(int size) { return size < 1 ? 1 : size; }

protected:
    // Tells every listener of the snapshot. False when a listener destroyed
    // this widget: the caller returns at once without touching it.
    bool Notify(const KrWidgetEvent& event);

private:
    tarnsel::Publisher<IKrWidgetListener> m_publisher;
    KrScheme m_scheme;
    bool m_enabled = true;
    bool m_frozen = false;
};
