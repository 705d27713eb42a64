#pragma once

// Work that starts, runs for a number of frames and ends, stepped once per
// frame by its owner on the main thread:
//
//   start()  -> the next execute() only moves on (no step that frame)
//            -> each later execute() calls step(dt) until it returns true
//            -> the execute() after that calls stop() once.
//
// Calling stop() directly ends the task at once; the next execute() then
// still makes the one pending stop() call, so a subclass's stop() must be
// safe to run twice.
class TimedTask {
public:
    enum class Phase { Idle, Starting, Running, Finished };

    virtual ~TimedTask() = default;

    // Begins again from Starting, whatever the phase. Subclasses extend it and
    // return whether they could start.
    virtual bool start();
    virtual void stop();
    // One frame of work; true when the task is done.
    virtual bool step(float seconds) = 0;

    // Advances the task by one frame of the given length.
    void execute(float seconds);

    Phase getPhase() const { return m_phase; }

private:
    Phase m_phase = Phase::Idle;
    // A stop() call is still owed to the task.
    bool m_stopPending = true;
};
