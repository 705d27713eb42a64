#pragma once

// Starts SDL before the entry runs and quits it after the entry returns.
// One static instance lives in the program's main file.
class SdlApplication {
public:
    SdlApplication();
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    bool started() const { return m_started; }

private:
    bool m_started = false;
};
