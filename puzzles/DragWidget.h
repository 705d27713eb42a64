#pragma once

#include "engine/KrTransform.h"
#include "engine/KrVector2.h"
#include "engine/animation/AnimationEventListener.h"
#include "engine/widgets/KrWidget.h"

#include <map>
#include <string>
#include <vector>

class ExpressionNode;

// The node behind the manipulation puzzles: a widget that turns presses,
// drags, wheel steps and hovering into moves and turns of the sprites and
// polygons inside it (its sensors) and into the variables of its handler
// node, which the scene's expressions and scripts watch. Subclasses add the
// puzzles' checks.
//
// Screen points here are logical: the game's coordinates, not the window's
// pixels, which differ once the game scales or offsets its root.
class DragWidget : public KrWidget, public AnimationEventListener {
public:
    enum Type { PAN = 0, ROT = 1, CLICK = 2, CLICK_GLOBAL = 3, CURSOR = 4 };
    enum SelfTransform { NONE = 0, WIDGET = 1, SENSOR = 2 };
    // The handler's variables.
    enum Variable { MOUSE_OVER = 0, MOUSE_DOWN = 1, CLICK_COUNT = 2, STATE = 3 };

    struct Range {
        float min = -3.4028235e38f;
        float max = 3.4028235e38f;
        float clamp(float v) const { return v < min ? min : (v > max ? max : v); }
    };
    struct Sensor {
        KrImNode* node = nullptr;
        ExpressionNode* handler = nullptr;
    };

    DragWidget();
    ~DragWidget() override;

    // Moves the node by (dx, dy) in all windows; true when the move was
    // checked (subclasses), false here.
    virtual bool moveNodeBy(KrImNode* node, float dx, float dy);
    virtual bool rotateNodeBy(KrImNode* node, float angle);

    std::string GetTypeName() override { return "DragWidget"; }
    int GetWidgetFlags() override { return INPUT_WIDGET; }
    bool WantsCapture() override { return !m_nonCapture; }
    bool KeepsCaptureBetweenClicks() override { return m_dragBetweenClicks; }
    void MouseInOut(int held, bool inside, KrImNode* hit) override;
    void MouseMove(int held, float x, float y, KrImNode* hit) override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    bool MouseWheel(bool up, float x, float y, KrImNode* hit) override;

    void AddedToTree() override;
    void UpdateAnimation(float dt) override;
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    void HandleCommand(const std::string& command) override;
    void onAnimationEvent(AnimationEvent event) override;

    // Whether the puzzle's data leaves a way to solve it; false when a part
    // it needs is missing, which the log names as the puzzle comes. Such a
    // puzzle is not to be offered to the player.
    virtual bool canBeSolved() const { return true; }

    ExpressionNode* handler() const { return m_handler; }
    const std::vector<Sensor>& sensors() const { return m_sensors; }
    // The sensor's local transform (window 0) when the widget first saw it.
    const KrTransform* startTransform(KrImNode* sensor) const;
    ExpressionNode* sensorHandler(KrImNode* sensor) const;
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int selfTransform() const { return m_selfTransform; }
    void setSelfTransform(int value) { m_selfTransform = value; }
    const Range& xRange() const { return m_xRange; }
    const Range& yRange() const { return m_yRange; }
    bool isDragging() const { return m_dragging; }
    void setDragging(bool dragging) { m_dragging = dragging; }

    // Depth order of pieces: the node whose depth changes is the sensor's
    // ancestor sensorsHierarchyDepth levels up; nothing happens unless it is
    // a direct child of the widget.
    void bringToFront(KrImNode* sensor);
    void sendToBack(KrImNode* sensor);

protected:
    // Collects the sensors anew (AddedToTree does this once it is linked);
    // sensors collected before keep their start transforms.
    void collectSensors();
    // Turns the handler, and the widget or the hit node as selfTransform
    // says, by angle.
    void turnBy(KrImNode* hit, float angle);
    void moveHandlerBy(float dx, float dy);
    int rotationButton() const { return m_rotationButton; }
    float wheelRotationStep() const { return m_wheelRotationStep; }
    bool holdsCapture();

private:
    KrImNode* depthNode(KrImNode* sensor) const;
    void normaliseDepths();
    void applyInit();
    void dragPan(const KrVector2& point, KrImNode* hit);
    void dragRot(const KrVector2& point, KrImNode* hit);

    ExpressionNode* m_handler = nullptr;
    ExpressionNode* m_createdHandler = nullptr;
    KrVector2 m_lastPoint;
    Range m_xRange;
    Range m_yRange;
    std::vector<Sensor> m_sensors;
    bool m_zOrderNormalised = false;
    std::map<KrImNode*, KrTransform> m_startTransforms;
    int m_type = PAN;
    int m_selfTransform = NONE;
    bool m_nonCapture = false;
    std::string m_mouseUpEvent;
    bool m_dragBetweenClicks = false;
    float m_wheelRotationStep = 0.0f;
    float m_wheelPanStep = 0.0f;
    int m_dragButton = 0;
    int m_rotationButton = 0;
    bool m_autoHandlers = false;
    int m_sensorsHierarchyDepth = 0;
    bool m_dragging = false;
    // The created handler is in the tree under this widget.
    bool m_createdHandlerLinked = false;
};
