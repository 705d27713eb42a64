#include "scenes/SceneDialog.h"

#include "app/log/Log.h"
#include "engine/KrEngine.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/tarnsel/XmlValues.h"
#include "platform/Paths.h"
#include "scenes/AnimationManager.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"

#include <tinyxml.h>

#include <vector>

namespace {

constexpr int kLeftAnimated = 1;
constexpr int kRightAnimated = 2;

// Takes animation off node when node still runs it.
void detach(KrImNode* node, const Animation* animation)
{
    if (node && animation && node->GetAnimation() == animation) node->SetAnimation(nullptr);
}

}  // namespace

SceneDialog::SceneDialog(const std::string& name) : CutScene(name) {}

SceneDialog::~SceneDialog()
{
    stopPortraitAnimations();
}

void SceneDialog::init()
{
    CutScene::init();
    if (!m_modal) {
        log_line(WARNING()) << "SceneDialog " << m_name << ": its description is not modal, it is shown modally";
        m_modal = true;
    }
    reset();
}

void SceneDialog::release()
{
    reset();
    CutScene::release();
    m_tooltipLeft = m_tooltipRight = nullptr;
    m_leftPortrait = m_rightPortrait = nullptr;
}

void SceneDialog::loadFromXML()
{
    Scene::loadFromXML();
}

void SceneDialog::resetCompleted()
{
    CutScene::resetCompleted();
    reset();
}

void SceneDialog::reset()
{
    m_leftPerson.clear();
    m_rightPerson.clear();
    m_animGroup.clear();
    m_animLeft.clear();
    m_animRight.clear();
    m_closing = false;
    m_portraitAnims = 0;
    m_nextLineTime = 0.0f;
    m_lines.clear();
    // The animations go first, or they would move the portraits again.
    stopPortraitAnimations();
    m_leftPortrait = m_rightPortrait = nullptr;
    if (!m_sceneRoot) {
        m_tooltipLeft = m_tooltipRight = nullptr;
        m_savedPositions.clear();
        return;
    }

    m_tooltipLeft = findTooltip("tooltipLeft", "Left");
    m_tooltipRight = findTooltip("tooltipRight", "Right");
    for (KrImNode* child = m_commonRoot ? m_commonRoot->FirstChild() : nullptr; child; child = child->NextSibling()) {
        if (child->NodeName().rfind("pers_", 0) == 0) child->SetVisible(false, KR_ALL_WINDOWS);
    }
    for (const auto& [nodeName, position] : m_savedPositions) {
        if (KrImNode* node = getNodeByName(nodeName)) node->SetPos(position.first, position.second, KR_ALL_WINDOWS);
    }
    m_savedPositions.clear();
}

Tooltip* SceneDialog::findTooltip(const char* name, const char* side)
{
    KrImNode* node = getNodeByName(name);
    Tooltip* tooltip = dynamic_cast<Tooltip*>(node);
    if (!tooltip) {
        log_line(ERROR()) << side << " tooltip not found in SceneDialog " << m_name;
        return nullptr;
    }
    tooltip->SetVisible(false, KR_ALL_WINDOWS);
    return tooltip;
}

void SceneDialog::loadDialog(const std::string& name)
{
    reset();
    m_currentLine = 0;
    m_dialogName = name;
    readDialogFile();

    // A dialog without one of its persons shows no portrait on that side.
    if (!m_leftPerson.empty()) m_leftPortrait = showPortrait("pers_left_" + m_leftPerson, "Left");
    if (!m_rightPerson.empty()) m_rightPortrait = showPortrait("pers_right_" + m_rightPerson, "Right");
}

void SceneDialog::readDialogFile()
{
    const std::string fileName = m_dataPath + "dialogs/dialog_" + m_dialogName + ".xml";
    TiXmlDocument document;
    if (!tarnsel::loadXmlFile(document, platform::resolveDataPath(fileName))) {
        log_line(ERROR()) << "Error reading XML file: '" << fileName << "' row = " << document.ErrorRow() + 1
                          << " col = " << document.ErrorCol() + 1;
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("Dialog");
    if (!root) {
        log_line(ERROR()) << "SceneDialog: " << fileName << " has no Dialog element";
        return;
    }

    const auto attribute = [root](const char* name) {
        const char* value = root->Attribute(name);
        return value ? std::string(value) : std::string();
    };
    m_animGroup = attribute("animGroup");
    m_leftPerson = attribute("left");
    m_rightPerson = attribute("right");
    if (!m_animGroup.empty() && !m_leftPerson.empty()) m_animLeft = attribute("animLeft");
    if (!m_animGroup.empty() && !m_rightPerson.empty()) m_animRight = attribute("animRight");
    if (!m_animLeft.empty()) m_portraitAnims |= kLeftAnimated;
    if (!m_animRight.empty()) m_portraitAnims |= kRightAnimated;

    for (const TiXmlElement* element = root->FirstChildElement("Line"); element;
         element = element->NextSiblingElement("Line")) {
        const char* person = element->Attribute("pers");
        const char* text = element->Attribute("text");
        // A line without its speaker or text has nothing to show.
        if (!person || !text) {
            log_line(ERROR()) << "SceneDialog: " << fileName << " line " << element->Row()
                              << ": Line without pers or text skipped";
            continue;
        }
        auto line = std::make_unique<DialogLine>();
        line->text = text;
        if (person == m_leftPerson) {
            line->side = DialogLine::LEFT;
        } else if (person == m_rightPerson) {
            line->side = DialogLine::RIGHT;
        } else {
            log_line(ERROR()) << "Wrong person name in Dialog " << person;
            line->side = DialogLine::LEFT;
        }
        m_lines.push_back(std::move(line));
    }
}

KrImNode* SceneDialog::showPortrait(const std::string& nodeName, const char* side)
{
    KrImNode* portrait = getNodeByName(nodeName);
    if (!portrait) {
        log_line(ERROR()) << side << " sprite with name " << nodeName << " not found in SceneDialog " << m_dialogName;
        return nullptr;
    }
    portrait->SetVisible(true, KR_ALL_WINDOWS);
    return portrait;
}

void SceneDialog::startComing()
{
    CutScene::startComing();
    m_finishedAnims = 0;
    // A portrait that cannot be animated counts as not animated, so the
    // lines do not wait for its end.
    if ((m_portraitAnims & kLeftAnimated) && !animatePortrait(m_leftPortrait, m_animLeft, m_leftAnimation))
        m_portraitAnims &= ~kLeftAnimated;
    if ((m_portraitAnims & kRightAnimated) && !animatePortrait(m_rightPortrait, m_animRight, m_rightAnimation))
        m_portraitAnims &= ~kRightAnimated;
    if (m_portraitAnims == 0) showNextLine();
}

bool SceneDialog::animatePortrait(KrImNode* portrait, const std::string& animation,
                                  std::unique_ptr<KrImNodeCurveAnimation>& running)
{
    if (!portrait) {
        log_line(ERROR()) << "SceneDialog " << m_dialogName << ": no portrait for the animation " << animation;
        return false;
    }
    AnimationManager* animations = animationManager();
    std::unique_ptr<KrImNodeCurveAnimation> made = animations ? animations->getAnimation(m_animGroup, animation) : nullptr;
    if (!made) {
        log_line(ERROR()) << "SceneDialog " << m_dialogName << ": animation " << m_animGroup << " " << animation
                          << " of " << portrait->NodeName() << " not found";
        return false;
    }
    // Only the first position counts: the dialog may come again before a
    // reset while its portrait is still on its way.
    m_savedPositions.emplace(portrait->NodeName(), std::make_pair(portrait->X(0), portrait->Y(0)));
    detach(portrait, running.get());
    running = std::move(made);
    running->setListener(this);
    portrait->SetAnimation(running.get());
    running->start(portrait);
    return true;
}

void SceneDialog::stopPortraitAnimations()
{
    if (!m_sceneRoot) {
        m_leftAnimation.reset();
        m_rightAnimation.reset();
        return;
    }
    // Only nodes still in the tree are touched: the dialog's portrait
    // pointers may be of an earlier load.
    std::vector<KrImNode*> pending{m_sceneRoot};
    while (!pending.empty()) {
        KrImNode* node = pending.back();
        pending.pop_back();
        detach(node, m_leftAnimation.get());
        detach(node, m_rightAnimation.get());
        for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) pending.push_back(child);
    }
    m_leftAnimation.reset();
    m_rightAnimation.reset();
}

void SceneDialog::onAnimationEvent(AnimationEvent event)
{
    if (event.getName() != AnimationEvent::ANIMATION_FINISHED) return;
    ++m_finishedAnims;
    const bool bothAnimated = m_portraitAnims == (kLeftAnimated | kRightAnimated);
    if (bothAnimated && m_finishedAnims == 1) return;
    showNextLine();
}

bool SceneDialog::onMouseUp(Uint8, float, float, const Uint8*)
{
    showNextLine();
    return false;
}

void SceneDialog::showNextLine()
{
    const float now = currentTime();
    if (now <= m_nextLineTime && m_currentLine < 2) return;
    m_nextLineTime = now + LINE_GUARD_SECONDS;
    if (m_currentLine >= static_cast<int>(m_lines.size())) {
        close();
        return;
    }
    const DialogLine& line = *m_lines[static_cast<std::size_t>(m_currentLine)];
    ++m_currentLine;
    Tooltip* used = line.side == DialogLine::RIGHT ? m_tooltipRight : m_tooltipLeft;
    Tooltip* other = line.side == DialogLine::RIGHT ? m_tooltipLeft : m_tooltipRight;
    if (other) other->SetVisible(false, KR_ALL_WINDOWS);
    if (!used) return;
    used->SetVisible(true, KR_ALL_WINDOWS);
    used->setText(line.text);
}

void SceneDialog::close()
{
    if (m_closing) return;
    m_closing = true;
    if (SceneManager* manager = SceneManager::getInstance()) manager->changeSceneFromCurrentToPrevious();
}

void SceneDialog::sendEvent(const std::string& event)
{
    if (event == "press_skip") close();
}
