#pragma once

#include "engine/nodes/KrImNode.h"
#include "engine/widgets/IKrWidgetListener.h"

#include <memory>
#include <string>
#include <vector>

class DragableButton;
class KrTextBox;
class XButtonListener;

// The game's button: a node that shows an icon whose sprites switch action
// with the button's visual state, one text box per state, plays interface
// sounds and tells one XButtonListener of presses, clicks, the pointer going
// in and out, and selection changes.
//
// It takes no input itself: a DragableButton child, its sensor, gets the
// mouse and the accelerator from the widget manager and the button listens
// to it. The sensor takes input like any visible widget but draws nothing
// (its colour has alpha 0): the manager gives clicks only to a widget whose
// hit node is visible.
//
// Listeners may delete nodes, this button among them; the button touches
// nothing of itself after a listener call that deleted it. A sensor replaced
// while it is telling the button of an event is unlinked at once and deleted
// at the next frame update, never inside its own call.
class XButton : public KrImNode, public IKrWidgetListener {
public:
    enum BUTTON_STATE {
        NORMAL = 0,
        NORMAL_PRESSED = 1,
        NORMAL_HIGHLIGHTED = 2,
        NORMAL_DISABLED = 3,
        SELECTED = 4,
        SELECTED_PRESSED = 5,
        SELECTED_HIGHLIGHTED = 6,
        SELECTED_DISABLED = 7,
    };
    static constexpr int STATE_COUNT = 8;

    enum SOUND_EVENT { ON_PRESS = 0, ON_MOUSE_IN = 1, ON_SELECT = 2, ON_DESELECT = 3 };
    static constexpr int SOUND_EVENT_COUNT = 4;

    // SDL key symbols; any other key symbol may be passed as a number.
    enum ACCEL_KEY {
        TAB = 9,
        ENTER = 13,
        ESCAPE = 27,
        SPACE = 32,
        NUM_0 = 48,
        NUM_1 = 49,
        NUM_2 = 50,
        NUM_3 = 51,
        NUM_4 = 52,
        NUM_5 = 53,
        NUM_6 = 54,
        NUM_7 = 55,
        NUM_8 = 56,
        NUM_9 = 57,
        F1 = 282,
        F10 = 291,
    };

    static constexpr int ICON_DEPTH = 1;
    static constexpr int TEXT_DEPTH = 10;
    static constexpr int SENSOR_DEPTH = 30;

    // The sprite action that shows a state: the state's name; empty for a
    // value outside 0 .. 7.
    static const char* stateName(int state);

    // Enabled, with a 10 x 10 sensor at (0, 0).
    XButton();
    ~XButton() override;

    // Not owned; one per button, null for none.
    void setListener(XButtonListener* listener) { m_listener = listener; }
    XButtonListener* getListener() const { return m_listener; }

    // Takes the node (its old icon is deleted), shows it at depth 1 and
    // shows NORMAL. Refused with a WARNING: null, the button itself or a
    // node above it, its sensor or texts, and a node another node holds.
    virtual void setIcon(KrImNode* icon);
    bool acceptsIcon(const KrImNode* icon) const { return !iconRefusal(icon); }
    virtual KrImNode* getIcon() { return m_icon; }
    // Each sprite directly under the icon shows the action named like the
    // state; a value outside 0 .. 7 does nothing. The texts stay.
    virtual void setState(int state);

    // The same text, wrapped with colour marks, on every state's text box.
    void setText(const std::string& text);
    // Eight new state text boxes in the game's font of that name, each
    // wrapping text; NORMAL's is shown. Without such a font (nor a default
    // one) the old boxes stay, after an ERROR line.
    void setText(int width, int height, int alignment, const std::string& font, const std::string& text);
    // Multipliers r, g, b and alpha a on every state's box (built from
    // NORMAL's colour), then NORMAL's box is shown. The colour calls skip
    // states without a box.
    void setTextColor(int r, int g, int b, int a);
    // The same on one state's box only, then NORMAL's box is shown.
    void setTextColorBType(int state, int r, int g, int b, int a);
    // Null for a state without a box or outside 0 .. 7.
    KrTextBox* getText(int state) const;
    void setTextRotation(float angle);
    // The text box shown now; null when none.
    KrTextBox* getCurrentText() const { return m_currentText; }

    // The interface sound an event plays; empty plays none.
    void setSoundName(int event, const std::string& name);
    const std::string& getSoundName(int event) const;

    void setSensorPos(float x, float y);
    // Builds a new sensor; sizes below 1 become 1. An accelerator given
    // with setAccelerator belonged to the old one.
    void setSensorSize(int width, int height);
    void setSensorAngle(float angle);
    int getSensorWidth() const { return m_sensorWidth; }
    int getSensorHeight() const { return m_sensorHeight; }
    DragableButton* getSensor() const { return m_sensor; }

    // The button, its children and the sensor; then the state fits.
    void SetEnabled(bool enabled) override;
    void setEnabled(bool enabled) { SetEnabled(enabled); }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool isSelectable() const { return m_selectable; }
    // Only for a selectable button; tells the listener even when nothing
    // changed.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isMouseOver() const { return m_mouseOver; }

    // The sensor's accelerator, at once.
    void setAccelerator(int key);
    // The accelerator from the scene file, given to the sensor whenever the
    // button enters the tree; 0 for none.
    int getXmlAccelerator() const { return m_accelerator; }

    // The size of the icon's first sprite; without one the width is the
    // sensor's and the height 0.
    int getWidth();
    int getHeight();

    void setToolTipText(const std::string& text) { m_toolTipText = text; }
    const std::string& getToolTipText() const { return m_toolTipText; }
    const std::string& getXmlTooltipText() const { return m_xmlTooltipText; }
    float getXmlTooltipX() const { return m_xmlTooltipX; }
    float getXmlTooltipY() const { return m_xmlTooltipY; }
    void setID(int id) { m_id = id; }
    int getID() const { return m_id; }
    KrImNode* getRoot() { return this; }

    // Not owned; the inventory keeps the object of a slot here.
    void* userData = nullptr;

    void NotifyAddedToTree() override;
    // Node attributes, then the Sprite, Sensor, Text and Tooltip children,
    // then "selectable" and "accel". Children without what they need are
    // skipped with a WARNING.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // Deletes sensors retired during an event first.
    void UpdateAnimation(float dt) override;

    bool onWidgetEvent(KrWidget* source, const KrWidgetEvent& event) override;

protected:
    // SoundManager::playIfaceSound of the running game.
    virtual void playIfaceSound(const std::string& name);
    // The state's text box is shown, the others hidden.
    void showText(int state);

private:
    // Why setIcon refuses the node; null when it takes it.
    const char* iconRefusal(const KrImNode* icon) const;
    // Deletes node when it still hangs below the button; one that was taken
    // elsewhere (or deleted by the tree) is only forgotten.
    template <typename Node>
    void destroyOwned(Node*& node);
    void buildSensor();
    void dropSensor();
    void releaseRetiredSensors();
    // Shows a state: the icon and the text.
    void show(int state);
    void playSound(int event);
    void loadTextElement(const TiXmlElement* element);

    KrImNode* m_icon = nullptr;
    KrTextBox* m_texts[STATE_COUNT] = {};
    std::string m_soundNames[SOUND_EVENT_COUNT];
    DragableButton* m_sensor = nullptr;
    KrTextBox* m_currentText = nullptr;
    float m_sensorX = 0.0f;
    float m_sensorY = 0.0f;
    int m_sensorWidth = 10;
    int m_sensorHeight = 10;
    float m_sensorAngle = 0.0f;
    bool m_selected = false;
    bool m_selectable = false;
    bool m_mouseOver = false;
    XButtonListener* m_listener = nullptr;
    std::string m_toolTipText;
    int m_id = -1;
    std::string m_xmlTooltipText;
    float m_xmlTooltipX = 0.0f;
    float m_xmlTooltipY = 0.0f;
    int m_accelerator = 0;
    // Sensors replaced while they were telling of an event; unlinked.
    std::vector<DragableButton*> m_retiredSensors;
    // Expires when the tree deletes the sensor with the button's children.
    std::weak_ptr<char> m_sensorLife;
    int m_dispatching = 0;
};
