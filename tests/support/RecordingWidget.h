#pragma once

#include "engine/widgets/KrWidget.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// A widget that writes every call the widget manager makes to it into a
// shared log as "name call arguments" (points rounded to whole pixels), and
// answers with the results a test sets. A hook, when set, runs after each
// call is logged; it may delete the widget (the log line is written first).
class RecordingWidget : public KrWidget {
public:
    RecordingWidget(const std::string& name, std::vector<std::string>* log)
        : KrWidget(KrScheme()),
          m_log(log)
    {
        SetNodeName(name);
    }

    void MouseInOut(int held, bool inside, KrImNode*) override
    {
        record(std::string(inside ? "in " : "out ") + std::to_string(held));
    }
    void MouseMove(int held, float x, float y, KrImNode*) override
    {
        record("move " + std::to_string(held) + " " + point(x, y));
    }
    bool MouseClick(int held, int button, float x, float y, KrImNode*) override
    {
        const bool taken = clickTaken;  // the hook may delete this widget
        record("click " + std::to_string(held) + " " + std::to_string(button) + " " + point(x, y));
        return taken;
    }
    bool MouseWheel(bool up, float x, float y, KrImNode*) override
    {
        const bool taken = wheelTaken;
        record(std::string(up ? "wheel up " : "wheel down ") + point(x, y));
        return taken;
    }
    bool CanHaveKeyFocus() override { return focusable; }
    void KeyFocus(bool gained) override { record(gained ? "focus" : "blur"); }
    bool KeyEvent(const SDL_KeyboardEvent& event) override
    {
        const bool taken = keyTaken;
        record("key " + std::to_string(event.keysym.sym));
        return taken;
    }
    bool IsGroupMember() override { return groupMember; }
    void GroupSelect(bool selected) override { record(selected ? "select" : "deselect"); }
    void Accelerate(bool down) override { record(down ? "accelerate down" : "accelerate up"); }
    bool WantsCapture() override { return wantsCapture; }
    bool KeepsCaptureBetweenClicks() override { return keepsCapture; }

    // Sends event to the listeners; false when one of them deleted the widget.
    bool Publish(int type)
    {
        KrWidgetEvent event;
        event.type = type;
        return Notify(event);
    }

    bool clickTaken = true;
    bool wheelTaken = true;
    bool focusable = false;
    bool keyTaken = false;
    bool groupMember = false;
    bool wantsCapture = false;
    bool keepsCapture = false;
    // Runs after each recorded call, with the call's text.
    std::function<void(const std::string&)> hook;

private:
    static std::string point(float x, float y)
    {
        char text[48];
        std::snprintf(text, sizeof text, "%.0f,%.0f", static_cast<double>(x),
                      static_cast<double>(y));
        return text;
    }

    void record(const std::string& call)
    {
        if (m_log) m_log->push_back(NodeName() + " " + call);
        // The hook may delete this widget and with it the member.
        if (const std::function<void(const std::string&)> run = hook) run(call);
    }

    std::vector<std::string>* m_log;
};
