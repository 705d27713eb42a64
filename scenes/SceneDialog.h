#pragma once

#include "scenes/CutScene.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class KrImNode;
class KrImNodeCurveAnimation;
class Tooltip;

// One line of a conversation: the side of its speaker and the id of its
// text in the text table.
struct DialogLine {
    enum Side { LEFT = 1, RIGHT = 2 };
    int side = LEFT;
    std::string text;
};

// A conversation between two persons, shown modally over the scene that
// asked for it. Each person has a portrait node in the dialog's own node
// file ("pers_left_" + name, "pers_right_" + name), optionally animated when
// the dialog comes on screen, and each line is shown in the speech tooltip
// of the speaker's side ("tooltipLeft", "tooltipRight").
//
// The first line comes when the dialog is on screen, or when its portrait
// animations have ended; every mouse button going up shows the next one,
// except that the first two lines each stay at least 0.7 s of game time so a
// quick double click does not skip one unread. After the last line, or on
// the event "press_skip", the dialog returns to the scene below, once.
//
// The conversation comes from "dialogs/dialog_" + name + ".xml" in the
// scene's data folder. The dialog reuses the cut-scene's input handlers but
// reads no extension file, and sends no events to scripts.
class SceneDialog : public CutScene {
public:
    // Game seconds during which a quick second request is ignored.
    static constexpr float LINE_GUARD_SECONDS = 0.7f;

    explicit SceneDialog(const std::string& name);
    ~SceneDialog() override;

    // The cut-scene's init, then the reset. A dialog is always modal: shown
    // any other way, the scene it covers would be dropped.
    void init() override;
    // The reset (portraits back in place), then the cut-scene's release.
    void release() override;
    // The node file only.
    void loadFromXML() override;
    void resetCompleted() override;
    // The cut-scene's coming, then the portrait animations; without any,
    // the first line at once.
    void startComing() override;
    // "press_skip" closes the dialog; every other event is dropped.
    void sendEvent(const std::string& event) override;

    void onAnimationEvent(AnimationEvent event) override;
    // Shows the next line; never takes the event.
    bool onMouseUp(Uint8 button, float x, float y, const Uint8* keys) override;

    // Resets the dialog and reads the dialog file of that name.
    void loadDialog(const std::string& name);

    bool isClosing() const { return m_closing; }
    int getPortraitAnims() const { return m_portraitAnims; }
    int getFinishedAnims() const { return m_finishedAnims; }
    const std::string& getDialogName() const { return m_dialogName; }
    const std::string& getLeftPerson() const { return m_leftPerson; }
    const std::string& getRightPerson() const { return m_rightPerson; }
    const std::vector<std::unique_ptr<DialogLine>>& getLines() const { return m_lines; }
    int getCurrentLine() const { return m_currentLine; }
    KrImNode* getLeftPortrait() const { return m_leftPortrait; }
    KrImNode* getRightPortrait() const { return m_rightPortrait; }

private:
    // Hides the tooltips and portraits, forgets the conversation and puts
    // animated portraits back where they were.
    void reset();
    void readDialogFile();
    // The tooltip of that name, hidden; null (and an ERROR) when missing.
    Tooltip* findTooltip(const char* name, const char* side);
    // The portrait node of that name, shown; null (and an ERROR) when missing.
    KrImNode* showPortrait(const std::string& nodeName, const char* side);
    // Starts the portrait's animation; false when there is none to start.
    bool animatePortrait(KrImNode* portrait, const std::string& animation,
                         std::unique_ptr<KrImNodeCurveAnimation>& running);
    void stopPortraitAnimations();
    void showNextLine();
    void close();

    bool m_closing = false;
    int m_portraitAnims = 0;
    int m_finishedAnims = 0;
    std::string m_dialogName;
    std::string m_leftPerson;
    std::string m_rightPerson;
    std::string m_animGroup;
    std::string m_animLeft;
    std::string m_animRight;
    std::vector<std::unique_ptr<DialogLine>> m_lines;
    int m_currentLine = 0;
    // Not owned: nodes of the dialog's tree, found again at every reset and
    // load.
    Tooltip* m_tooltipLeft = nullptr;
    Tooltip* m_tooltipRight = nullptr;
    KrImNode* m_leftPortrait = nullptr;
    KrImNode* m_rightPortrait = nullptr;
    std::map<std::string, std::pair<float, float>> m_savedPositions;
    float m_nextLineTime = 0.0f;
    // The portraits' running animations; the dialog owns them.
    std::unique_ptr<KrImNodeCurveAnimation> m_leftAnimation;
    std::unique_ptr<KrImNodeCurveAnimation> m_rightAnimation;
};
