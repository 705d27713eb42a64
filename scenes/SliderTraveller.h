#pragma once

class KrImNode;

// The part of a Slider that marks its position along the track: a knob
// button or a bar that grows. The slider moves it with setX, in pixels from
// the track's left edge, and reads the position back with x.
class SliderTraveller {
public:
    virtual ~SliderTraveller() = default;
    // Hangs the traveller's node under parent; null takes it out of the tree
    // without deleting it.
    virtual void attach(KrImNode* parent) = 0;
    virtual KrImNode* node() = 0;
    virtual void setX(int x) = 0;
    virtual int x() = 0;
    // The part of the track the traveller covers itself.
    virtual int width() = 0;
    virtual void setEnabled(bool enabled) = 0;
};
