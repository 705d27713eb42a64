#pragma once

#include "engine/nodes/KrUVSprite.h"
#include "scenes/SliderTraveller.h"

class KrSprite;
class KrSpriteResource;

// A slider traveller drawn as a bar whose visible width follows the
// position: the bar's end stands on the track's column at the position, so
// it shows the first pixels of its frame, position + 1 wide and height lines
// high. That one column is all of the track the bar covers itself: at the
// slider's range the bar fills the track.
//
// The bar resizes a private copy of its frame (KrUVSprite), never the frame
// the resource shares with other sprites. Only a texture frame can be
// resized, and never beyond the picture it came with: a run-length frame
// keeps its size, and a size past the picture is cut to it.
class BarTraveller : public KrUVSprite, public SliderTraveller {
public:
    // At position 0.
    BarTraveller(KrSpriteResource* resource, int height);
    // A bar of the picture a sprite shows (its resource): scripts reach
    // resources only through the sprites of their scenes' node files.
    BarTraveller(KrSprite* picture, int height);

    void attach(KrImNode* parent) override;
    KrImNode* node() override { return this; }
    // Rounds a to the nearest multiple of the slide step (a half step and
    // less rounds down) and shows the bar up to there.
    void setX(int a) override;
    // The position, whether or not the frame could take the width it asks for.
    int x() override { return m_position; }
    int width() override { return 1; }
    void setEnabled(bool) override {}

    // Steps below 1 count as 1.
    void setSlideStep(int step) { m_slideStep = step < 1 ? 1 : step; }
    int getSlideStep() const { return m_slideStep; }
    int getPosition() const { return m_position; }

private:
    int m_height;
    int m_slideStep = 1;
    int m_position = 0;
    // The size of the picture the bar's frame shows in full; 0 x 0 when the
    // frame is no texture frame.
    int m_fullWidth = 0;
    int m_fullHeight = 0;
};
