#pragma once

#include <set>
#include <string>
#include <vector>

class TiXmlElement;

// An object built from components found on the task bar: once every
// component has been gathered, the object named like the group is switched
// into the states of the group's action text ("@Built@Shown").
class ObjectGroupAction {
public:
    ObjectGroupAction(const std::string& action, const std::string& name);

    void addComponent(const std::string& name);
    // Marks the component gathered; true when none remain. A name that is no
    // component changes nothing.
    bool gather(const std::string& name);
    bool isGathered(const std::string& name) const;

    // The element ObjectGroup, with a Component per component in name order.
    TiXmlElement* saveState() const;
    // Reads which components were gathered. Saved components the group does
    // not have are skipped; the group's components and action stay those of
    // the scene's data.
    void loadState(const TiXmlElement& element);

    const std::string& getName() const { return m_name; }
    const std::string& getAction() const { return m_action; }
    const std::vector<std::string>& getActionStates() const { return m_actionStates; }
    const std::set<std::string>& getComponents() const { return m_components; }
    const std::set<std::string>& getRemainingComponents() const { return m_remaining; }

private:
    std::string m_name;
    std::string m_action;
    std::vector<std::string> m_actionStates;
    std::set<std::string> m_remaining;
    std::set<std::string> m_components;
};
