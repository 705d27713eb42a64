#pragma once

class XButton;

// Receives the events of a game button.
class XButtonListener {
public:
    virtual ~XButtonListener() = default;
    virtual void onPress(XButton* button) = 0;
    virtual void onClick(XButton* button) = 0;
    virtual void onMouseOut(XButton* button) = 0;
    virtual void onMouseIn(XButton* button) = 0;
    virtual void onSelect(XButton* button) = 0;
    virtual void onDeselect(XButton* button) = 0;
};
