#pragma once

#include "engine/animation/AnimationDrivenObject.h"
#include "engine/tarnsel/WeakRef.h"
#include "engine/widgets/DragListener.h"
#include "engine/widgets/IKrWidgetListener.h"
#include "scenes/DefaultXButtonListener.h"

#include <string>

class Animation;
class KrImNode;
class Slider;
class SliderSensor;
class SliderTraveller;
class XButton;

// Told of a slider's value after each change of position.
class SliderValueListener {
public:
    virtual ~SliderValueListener() = default;
    virtual void onSliderValue(Slider* slider, float value) = 0;
};

// A horizontal slider built by scripts: a left and a right arrow button, an
// invisible track between them and a traveller (a knob or a growing bar)
// that marks the value, a fraction from 0 to 1 of the way along the track.
// Clicking the track moves the traveller there, the arrows step the value
// and dragging on the track follows the pointer.
//
// Everything hangs under the slider's root, a node the constructor adds to
// the game's root: the arrows at the slider's ends, the track and the
// traveller between them, so moving the root moves the whole slider. The
// slider owns its parts and deletes them, and its root, when it goes. The
// tree may delete them first, with the root (a released scene's tree goes
// while a script still holds the slider): the slider then finds them gone
// and neither uses nor deletes them again.
class Slider : public AnimationDrivenObject,
               public IKrWidgetListener,
               public DragListener,
               public DefaultXButtonListener {
public:
    static constexpr int ROOT_DEPTH = 2;
    static constexpr int BUTTON_DEPTH = 3;
    static constexpr int SENSOR_DEPTH = 4;

    Slider();
    ~Slider() override;
    Slider(const Slider&) = delete;
    Slider& operator=(const Slider&) = delete;

    // Take the button over (the old one is deleted) and listen to it.
    void setLeftButton(XButton* button);
    void setRightButton(XButton* button);
    // Takes the traveller over: the old one is detached and deleted.
    void setSliderTraveller(SliderTraveller* traveller);
    // Takes the node over and deletes it with the slider; it is not shown.
    void setBackground(KrImNode* node);
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }
    void setStep(float step) { m_step = step; }
    // Lays the parts out for the size set, builds the track and puts the
    // traveller at 0. Missing arrows count as 0 pixels wide.
    void init();

    // Not owned; null for none.
    void setValueListener(SliderValueListener* listener) { m_valueListener = listener; }
    // The Lua global called with the value after each change; empty for none.
    void setValueFunction(const std::string& function) { m_valueFunction = function; }
    void setFollowDrag(bool follow) { m_followDrag = follow; }

    // Sensor width less traveller width; the value is 0 while it is 0 or less.
    int range() const;
    // From 0 at the track's left end to 1 at its right end.
    float value() const;
    // Clamped to 0 .. range().
    void setPosition(int position);
    // Clamped to 0 .. 1.
    void setValue(float value);

    // Null once gone with the tree.
    KrImNode* getRoot() const { return m_root.get(); }
    SliderSensor* getSensor() const { return m_sensor.get(); }
    SliderTraveller* getTraveller() const;
    XButton* getLeftButton() const { return m_leftButton.get(); }
    XButton* getRightButton() const { return m_rightButton.get(); }
    int getTrackWidth() const { return m_trackWidth; }

    void UpdateAnimation(float) override {}
    void SetAnimation(Animation* animation) override;
    bool onWidgetEvent(KrWidget* source, const KrWidgetEvent& event) override;
    void onDrag(DragableButton* source, int x, int y, int dx, int dy) override;
    void onClick(XButton* button) override;

private:
    void takeButton(tarnsel::WeakRef<XButton>& slot, XButton* button);
    int travellerWidth() const;
    // Detaches and deletes the traveller, unless it went with the tree.
    void dropTraveller();

    tarnsel::WeakRef<SliderSensor> m_sensor;
    int m_trackWidth = 0;
    // Valid while its node lives.
    SliderTraveller* m_traveller = nullptr;
    tarnsel::WeakRef<KrImNode> m_travellerNode;
    tarnsel::WeakRef<XButton> m_leftButton;
    tarnsel::WeakRef<XButton> m_rightButton;
    tarnsel::WeakRef<KrImNode> m_background;
    int m_width = 0;
    int m_height = 0;
    SliderValueListener* m_valueListener = nullptr;
    std::string m_valueFunction;
    Animation* m_animation = nullptr;
    bool m_followDrag = true;
    float m_step = 0.1f;
    tarnsel::WeakRef<KrImNode> m_root;
};
