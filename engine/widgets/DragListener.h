#pragma once

class DragableButton;

// Told of every move of the mouse over a DragableButton while a mouse
// button is held: the position in the button's space and the step since the
// last move.
class DragListener {
public:
    virtual ~DragListener() = default;
    virtual void onDrag(DragableButton* source, int x, int y, int dx, int dy) = 0;
};
