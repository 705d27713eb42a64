#include "tools/xwindow/XWindow.h"

#include <cerrno>
#include <cstdlib>

namespace xwindow {

int lastXError = 0;

namespace {

int recordXError(Display*, XErrorEvent* event)
{
    lastXError = event->error_code;
    return 0;
}

}  // namespace

void recordXErrors()
{
    XSetErrorHandler(recordXError);
}

bool parseWindowId(const char* text, Window& id)
{
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value == 0 || text[0] == '-') return false;
    id = value;
    return true;
}

bool windowAttributes(Display* display, Window window, XWindowAttributes& attributes)
{
    lastXError = 0;
    const Status found = XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    return found != 0 && lastXError == 0;
}

}  // namespace xwindow
