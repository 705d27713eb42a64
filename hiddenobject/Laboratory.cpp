#include "hiddenobject/Laboratory.h"

#include "app/Game.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"
#include "scenes/XButton.h"

namespace {

constexpr int kToolCount = LaboratoryTable::LAB_TOOL_TYPE_MAX;

// The node's position in the tree's coordinates (window 0).
void worldPosition(KrImNode* node, float& x, float& y)
{
    node->CalcTransformChain();
    x = node->CompositeXForm(0).x;
    y = node->CompositeXForm(0).y;
}

// An id without a text names itself, without the table's warning.
std::string toolText(const char* id)
{
    if (std::string(id) == Laboratory::TOOL_BUTTONS[kToolCount]) return id;
    return TextManager::getInstance()->getText(id);
}

}  // namespace

const char* const Laboratory::TOOL_BUTTONS[] = {"btnProjector", "btnChemical", "btnApplique", "btnOpener",
                                                "LAB_TOOL_TYPE_MAX"};
const char* const Laboratory::TOOL_DESCRIPTIONS[] = {
    "LABORATORY.TLTP_BTN_PROJECTOR", "LABORATORY.TLTP_BTN_CHEMICAL", "LABORATORY.TLTP_BTN_APPLIQUE",
    "LABORATORY.TLTP_BTN_OPENER", "LAB_TOOL_TYPE_MAX"};
const char* const Laboratory::TOOL_HINTS[] = {
    "LABORATORY.TLTP_ACTIVE_PROJECTOR", "LABORATORY.TLTP_ACTIVE_CHEMICAL", "LABORATORY.TLTP_ACTIVE_APPLIQUE",
    "LABORATORY.TLTP_ACTIVE_OPENER", "LAB_TOOL_TYPE_MAX"};

LabToolXButtonListener::LabToolXButtonListener(Laboratory* laboratory, Tooltip* toolHint)
    : m_laboratory(laboratory), m_toolHint(toolHint)
{
}

void LabToolXButtonListener::onClick(XButton* button)
{
    m_laboratory->onToolClick(button);
}

void LabToolXButtonListener::onMouseOut(XButton*)
{
    m_laboratory->setHeadTooltipVisibility(false);
    if (m_toolHint) m_toolHint->SetVisible(false, KR_ALL_WINDOWS);
}

void LabToolXButtonListener::onMouseIn(XButton* button)
{
    if (!m_toolHint || !button || button->getXmlTooltipText().empty()) return;
    m_toolHint->setText(button->getXmlTooltipText());
    float x = 0.0f, y = 0.0f;
    worldPosition(button, x, y);
    x += button->getXmlTooltipX();
    y += button->getXmlTooltipY();
    if (KrImNode* parent = m_toolHint->Parent()) {
        float parentX = 0.0f, parentY = 0.0f;
        worldPosition(parent, parentX, parentY);
        x -= parentX;
        y -= parentY;
    }
    m_toolHint->SetPos(x, y, KR_ALL_WINDOWS);
    m_toolHint->SetVisible(true, KR_ALL_WINDOWS);
}

Laboratory::Laboratory(const std::string& name) : Scene(name) {}

Laboratory::~Laboratory()
{
    removeMouseHandler();
    delete m_table;
    delete m_toolListener;
}

void Laboratory::init()
{
    Scene::init();
    delete m_table;
    m_table = new LaboratoryTable();
    if (!getNodeByName(HEAD_TOOLTIP) || !getTextBoxByName(HEAD_TOOLTIP_TEXT)) {
        log_line(WARNING()) << "Laboratory::init - scene <" << m_name << "> lacks <" << HEAD_TOOLTIP << "> or <"
                            << HEAD_TOOLTIP_TEXT << ">: no head tooltip is shown";
    }
    setHeadTooltipVisibility(false);
    delete m_toolListener;
    m_toolListener = new LabToolXButtonListener(this, dynamic_cast<Tooltip*>(getNodeByName(TOOL_HINT)));
    attachToolListener(!m_afterGameMode);
}

void Laboratory::release()
{
    removeMouseHandler();
    delete m_table;
    m_table = nullptr;
    Scene::release();
}

void Laboratory::resetCompleted()
{
    Scene::resetCompleted();
    setHeadTooltipVisibility(false);
    setAfterGameMode(false);
    m_upCount = 0;
    m_startDialogShown = false;
    m_finishDialogShown = false;
}

void Laboratory::startComing()
{
    addMouseHandler();
    const int expected = m_table ? m_table->getActiveTool() : kToolCount;
    if (!m_afterGameMode && expected < kToolCount && !getButtonByName(TOOL_BUTTONS[expected])) {
        log_line(ERROR()) << "Laboratory::startComing - scene <" << m_name << "> has no button <"
                          << TOOL_BUTTONS[expected]
                          << "> of the expected tool: no tool the player has completes it";
    }
    markExpectedTool(true);
    Scene::startComing();
    if (SceneManager* manager = SceneManager::getInstance()) manager->unloadUnusedVaults();
    if (!m_afterGameMode) return;
    setHeadTooltipVisibility(false);
    onActionCompleted();
    if (m_startDialogName.empty() || m_startDialogShown) {
        onSceneCompleted();
        resetCompleted();
    }
}

void Laboratory::startLeaving()
{
    removeMouseHandler();
    markExpectedTool(false);
    Scene::startLeaving();
}

void Laboratory::freezeChildren(bool freeze)
{
    if (freeze) {
        removeMouseHandler();
    } else {
        addMouseHandler();
    }
    Scene::freezeChildren(freeze);
}

void Laboratory::setContentVisible(bool visible)
{
    Scene::setContentVisible(visible && !m_afterGameMode);
}

bool Laboratory::onMouseUp(Uint8, float, float, const Uint8*)
{
    ++m_upCount;
    setHeadTooltipVisibility(false);
    if (m_afterGameMode) {
        onSceneCompleted();
        resetCompleted();
    }
    return false;
}

void Laboratory::setAfterGameMode(bool afterGameMode)
{
    m_afterGameMode = afterGameMode;
    attachToolListener(!afterGameMode);
    if (afterGameMode) m_upCount = 0;
}

void Laboratory::setHeadTooltipText(const std::string& text)
{
    if (KrTextBox* box = getTextBoxByName(HEAD_TOOLTIP_TEXT)) box->SetTextMultiLine(text);
}

void Laboratory::setHeadTooltipVisibility(bool visible)
{
    if (visible) m_upCount = 0;
    if (KrImNode* tooltip = getNodeByName(HEAD_TOOLTIP)) tooltip->SetVisible(visible, KR_ALL_WINDOWS);
    if (KrTextBox* box = getTextBoxByName(HEAD_TOOLTIP_TEXT)) box->SetVisible(visible, KR_ALL_WINDOWS);
}

void Laboratory::onToolClick(XButton* button)
{
    if (!button || !m_table) return;
    const int expected = m_table->getActiveTool();
    for (int tool = 0; tool < kToolCount; ++tool) {
        if (button->NodeName() != TOOL_BUTTONS[tool]) continue;
        if (tool == expected) {
            finish();
            return;
        }
        setHeadTooltipText(toolText(TOOL_DESCRIPTIONS[tool]) + toolText(TOOL_HINTS[expected]));
        setHeadTooltipVisibility(true);
    }
}

void Laboratory::finish()
{
    onActionCompleted();
    setHeadTooltipVisibility(false);
    onSceneCompleted();
    resetCompleted();
}

void Laboratory::markExpectedTool(bool coming)
{
    KrImNode* fx = getNodeByName(ACTIVE_TOOL_FX);
    if (!fx) return;
    KrImNode* tool = m_table ? getNodeByName(TOOL_BUTTONS[m_table->getActiveTool()]) : nullptr;
    if (!tool) {
        fx->BroadcastCommand("stop");
        return;
    }
    // Moved by the difference, so the mark sits on the tool however often
    // it is placed.
    float toolX = 0.0f, toolY = 0.0f, fxX = 0.0f, fxY = 0.0f;
    worldPosition(tool, toolX, toolY);
    worldPosition(fx, fxX, fxY);
    fx->MoveBy(toolX - fxX, toolY - fxY);
    fx->BroadcastCommand(coming ? "start" : "stop");
}

void Laboratory::attachToolListener(bool attach)
{
    for (int tool = 0; tool < kToolCount; ++tool) {
        if (XButton* button = getButtonByName(TOOL_BUTTONS[tool])) button->setListener(attach ? m_toolListener : nullptr);
    }
}

void Laboratory::addMouseHandler()
{
    if (Game* game = Game::getInstance()) {
        game->addMouseHandler(this);
        m_mouseHandlerAdded = true;
    }
}

void Laboratory::removeMouseHandler()
{
    if (!m_mouseHandlerAdded) return;
    if (Game* game = Game::getInstance()) game->removeMouseHandler(this);
    m_mouseHandlerAdded = false;
}
