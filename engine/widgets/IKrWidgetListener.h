#pragma once

#include "engine/tarnsel/Listener.h"

class KrWidget;
struct KrWidgetEvent;

// Receives the events of the widgets it subscribes to (KrWidget::AddListener).
class IKrWidgetListener : public tarnsel::Listener<IKrWidgetListener> {
public:
    ~IKrWidgetListener() override = default;
    // The publishers ignore the result.
    virtual bool onWidgetEvent(KrWidget* source, const KrWidgetEvent& event) = 0;
};
