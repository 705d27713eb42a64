#pragma once

#include <string>

// Receives the progress of vault loads: the size of each file as it begins
// and the bytes read as they go. Nothing reaches AddProgress before the first
// Begin, so a handler set up late does not see a load's tail without its size.
class ProgressHandler {
public:
    ProgressHandler() = default;
    virtual ~ProgressHandler() = default;
    ProgressHandler(const ProgressHandler&) = delete;
    ProgressHandler& operator=(const ProgressHandler&) = delete;

    // Called once the last queued vault has loaded.
    virtual void Finished() {}
    virtual void AddProgress(int bytes) = 0;
    virtual void BeginFile(int totalBytes) = 0;

    // The name is for the caller's logs; handlers see only the size.
    void Begin(const std::string& fileName, int totalBytes);
    void Progress(int bytes);

private:
    bool m_idle = true;
};
