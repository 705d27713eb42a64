#pragma once

#include "app/MouseEventHandler.h"
#include "hiddenobject/LaboratoryTable.h"
#include "scenes/DefaultXButtonListener.h"
#include "scenes/Scene.h"

#include <string>

class Laboratory;
class Tooltip;

// Judges the four tool buttons of the laboratory and shows the small hint
// of the tool under the pointer.
class LabToolXButtonListener : public DefaultXButtonListener {
public:
    // toolHint may be null: tools then show no hint.
    LabToolXButtonListener(Laboratory* laboratory, Tooltip* toolHint);

    void onClick(XButton* button) override;
    void onMouseOut(XButton* button) override;
    void onMouseIn(XButton* button) override;

private:
    Laboratory* m_laboratory;
    Tooltip* m_toolHint;
};

// The scene "Laboratory": the player picks the one of four tools that the
// table expects for its item. The right tool completes the scene; a wrong
// one shows the head tooltip naming the tool and hinting at the right one.
// In after-game mode the tools do not react, the content is hidden and the
// first mouse button going up ends the scene.
//
// The head tooltip ("headTooltip" with its text box "headTooltipText") is
// looked up by name on every use: a scene file without it logs a warning
// at init and then simply shows no head tooltip.
class Laboratory : public Scene, public MouseEventHandler {
public:
    static constexpr const char* SCENE_NAME = "Laboratory";
    static constexpr const char* HEAD_TOOLTIP = "headTooltip";
    static constexpr const char* HEAD_TOOLTIP_TEXT = "headTooltipText";
    static constexpr const char* TOOL_HINT = "toolHint";
    static constexpr const char* ACTIVE_TOOL_FX = "activeToolFx";

    // Indexed by LaboratoryTable::LabToolType; the last row (no tool) holds
    // the enumerator's own name, which names no node and no text.
    static const char* const TOOL_BUTTONS[LaboratoryTable::LAB_TOOL_TYPE_MAX + 1];
    static const char* const TOOL_DESCRIPTIONS[LaboratoryTable::LAB_TOOL_TYPE_MAX + 1];
    static const char* const TOOL_HINTS[LaboratoryTable::LAB_TOOL_TYPE_MAX + 1];

    explicit Laboratory(const std::string& name);
    ~Laboratory() override;

    void init() override;
    void release() override;
    void resetCompleted() override;
    void startComing() override;
    void startLeaving() override;
    void freezeChildren(bool freeze) override;
    void setContentVisible(bool visible) override;

    // Hides the head tooltip; in after-game mode ends the scene. Never takes
    // the event.
    bool onMouseUp(Uint8 button, float x, float y, const Uint8* keys) override;

    LaboratoryTable* getTable() const { return m_table; }
    bool isAfterGameMode() const { return m_afterGameMode; }
    void setAfterGameMode(bool afterGameMode);
    void setHeadTooltipText(const std::string& text);
    void setHeadTooltipVisibility(bool visible);
    int getUpCount() const { return m_upCount; }

    // What a click on a tool button means (the listener's onClick).
    void onToolClick(XButton* button);

private:
    void markExpectedTool(bool coming);
    void attachToolListener(bool attach);
    void addMouseHandler();
    void removeMouseHandler();
    void finish();

    LaboratoryTable* m_table = nullptr;
    int m_upCount = 0;
    bool m_afterGameMode = false;
    LabToolXButtonListener* m_toolListener = nullptr;
    bool m_mouseHandlerAdded = false;
};
