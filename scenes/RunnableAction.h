#pragma once

class TiXmlElement;

// Something the game runs step by step from the frame update until it
// reports that it is done: the scene changes' fades and the hidden-object
// state actions.
//
// The owner calls reset once before the first step, then execute every
// frame until it returns true, then stop. Once an action has reported done,
// execute returns true without stepping it again until the next reset.
class RunnableAction {
public:
    virtual ~RunnableAction() = default;

    // The attribute backgroundExecution, when it holds an integer: 1 sets the
    // flag, any other number clears it.
    virtual void loadFromXML(const TiXmlElement* element);
    // Makes the action runnable again from its first step.
    virtual void reset();
    virtual void stop() {}
    // One step of no time.
    virtual void run() { execute(0.0f); }
    // What it means is up to the owner of a list of actions.
    virtual bool isBackgroundExecution() { return m_backgroundExecution; }
    virtual void setBackgroundExecution(bool background) { m_backgroundExecution = background; }
    // One frame of work; true when the action is done. Done at once here.
    virtual bool step(float dt);

    bool execute(float dt);
    // True until the first step has run.
    bool isFirstRun() const { return m_firstRun; }

private:
    bool m_firstRun = true;
    bool m_done = false;
    bool m_backgroundExecution = false;
};
