#pragma once

#include "hiddenobject/HiddenObjectHost.h"

class TiXmlElement;

// The scene's task bar: an empty one, without tasks.
class TaskBar : public HiddenObjectTaskBar {
public:
    explicit TaskBar(HiddenObjectHost& host);
    ~TaskBar() override;

    bool load(const TiXmlElement* taskBarElement);
    void startTask();
    void checkCurrentTask();
    void update(float dt);
    void saveState(TiXmlElement& sceneElement) const;
    void loadState(const TiXmlElement& sceneElement);

    void putItem(HiddenObject* object) override;
    void forceFinish(HiddenObject* object) override;
};
