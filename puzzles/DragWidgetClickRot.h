#pragma once

#include "puzzles/DragWidgetRot.h"

#include <map>
#include <set>

class Animation;

// A puzzle whose pieces turn by a fixed step per click (left back, right
// on) or wheel step, optionally animated over relaxAniPeriod; with type PAN
// they can also be dragged. A piece is in place once its orientation is a
// whole number of turns and it stands at its start. "Solved" variable 3
// pulses 1 whenever a piece turns.
class DragWidgetClickRot : public DragWidgetRot {
public:
    DragWidgetClickRot();
    ~DragWidgetClickRot() override;

    std::string GetTypeName() override { return "DragWidgetClickRot"; }
    void AddedToTree() override;
    // A piece is upright at a whole number of turns of 1 / orientsNumber:
    // without a positive orientsNumber no piece ever is.
    bool canBeSolved() const override;
    bool checkAll() override;
    bool checkOne(KrImNode* piece) override;
    void randomize() override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    bool MouseWheel(bool up, float x, float y, KrImNode* hit) override;
    void onAnimationEvent(AnimationEvent event) override;
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;

    // Turns the piece by steps (negative: back); false when it did not turn.
    bool turn(KrImNode* piece, int steps);
    // Quarter turns and the like so far; may be negative.
    int orientation(KrImNode* piece) const;
    void setOrientation(KrImNode* piece, int orientation);
    int orientsNumber() const { return m_orientsNumber; }
    // Between the start of its turn and the end of its turn animation.
    bool isTurning(KrImNode* piece) const;
    // The orientation is a whole number of turns.
    bool isUpright(KrImNode* piece) const;

protected:
    // randomize.
    void shuffle() override;
    bool isSolved() override;
    float angleOf(int orientation) const;
    void pulse(float value);

private:
    void dropAnimation(KrImNode* piece);
    // Not turning, a whole number of turns and at its start.
    bool isInPlace(KrImNode* piece) const;

    std::map<KrImNode*, int> m_orientation;
    int m_orientsNumber = 4;
    std::set<KrImNode*> m_turning;
    // The turn animations this widget made and owns, by piece.
    std::map<KrImNode*, Animation*> m_animations;
};
