#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// An X server of the test's own (Xvfb, 1024x768 in 24 bits), so that the
// input a test fakes and the focus it gives reach only the windows of the
// program it runs, whatever other tests run beside it. The server takes the
// first free display number and goes with the object, also when the test
// fails or its process is killed.
class XvfbDisplay {
public:
    // Starts the server and waits until it takes connections; its output goes
    // to logPath. name() stays empty (and the test fails) when it cannot start.
    explicit XvfbDisplay(const std::string& logPath);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // The display name, as ":<number>".
    const std::string& name() const { return m_name; }

private:
    bool start(const std::string& logPath);
    void stop();

    pid_t m_pid = -1;
    std::string m_name;
};

}  // namespace testsupport
