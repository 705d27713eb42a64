#pragma once

#include "engine/KrColorTransform.h"
#include "puzzles/DragWidget.h"

// The base of puzzles whose pieces (the widget's sensors) must go back to
// where the scene file put them. Its "Solved" expression node's variable 0
// becomes 1 once the puzzle is solved. Drags move and turn the piece under
// the mouse (selfTransform SENSOR).
class DragWidgetSolver : public DragWidget {
public:
    // The longest turn that relaxAniPeriod may ask for, in seconds: a piece
    // still turning is not in place.
    static constexpr float MAX_RELAX_PERIOD = 10.0f;

    // A logical screen area; unlimited axes span every float.
    struct Area {
        Range x;
        Range y;
    };

    DragWidgetSolver();
    ~DragWidgetSolver() override;

    // Shuffles positions and rotations as the randomizer says.
    virtual void randomize();
    // Marks every piece in place or not and sets "Solved"; true when solved.
    virtual bool checkAll() = 0;
    // The snap of a dropped piece: true when it moved to its start or joined
    // another piece.
    virtual bool checkOne(KrImNode* piece);
    // Whether the piece may move by (dx, dy): its screen position moved so
    // stays within the bounds, when they are on.
    virtual bool canPlace(KrImNode* piece, float dx, float dy);

    // Moves within the bounds only; always true.
    bool moveNodeBy(KrImNode* node, float dx, float dy) override;
    std::string GetTypeName() override { return "DragWidgetSolver"; }
    void AddedToTree() override;
    // "scene_active" reaches the subtree first: its expression nodes ("Solved"
    // and the pieces' handlers) reset their variables on it, which would
    // otherwise undo the puzzle's own check.
    void BroadcastCommand(const std::string& command) override;
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;

    ExpressionNode* solvedNode() const { return m_solved; }
    bool hasBounds() const { return m_boundsEnabled; }
    const Area& bounds() const { return m_bounds; }
    const Area& randomizerArea() const { return m_randomizer; }

protected:
    bool isPiece(KrImNode* node) const;
    // Tints a piece in place (identity) or not (mismatch tint), sets its
    // handler's state variable and, under fixMatched, its traceability.
    void markPiece(KrImNode* piece, bool inPlace);

    float m_tolerance = 0.0f;
    float m_snapRelative = 0.0f;
    float m_snapAbsolute = 0.0f;
    float m_relaxAniPeriod = 0.0f;
    bool m_sequentMatch = false;
    bool m_fixMatched = false;
    KrColorTransform m_mismatchTint;
    bool m_randomizePosition = false;
    bool m_randomizeRotation = false;

private:
    void readArea(const TiXmlElement* element, Area& area);

    bool m_boundsEnabled = false;
    Area m_bounds;
    Area m_randomizer;
    ExpressionNode* m_solved = nullptr;
    bool m_solvedLinked = false;
};
