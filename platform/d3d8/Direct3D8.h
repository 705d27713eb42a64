#pragma once

#include "platform/d3d8/Device.h"
#include "platform/d3d8/Types.h"

#include <memory>
#include <vector>

namespace d3d8 {

struct DeviceCore;

// The entry object: the display adapter's modes and the device on the
// window. Needs SDL's video with an OpenGL window.
class Direct3D8 {
public:
    static constexpr unsigned int kSdkVersion = 120;

    // Null for another SDK version.
    static std::unique_ptr<Direct3D8> Create(unsigned int sdkVersion);

    // The desktop's mode; NotAvailable without a display.
    Result GetAdapterDisplayMode(DisplayMode& out) const;
    int GetAdapterModeCount() const { return static_cast<int>(m_modes.size()); }
    Result EnumAdapterModes(int index, DisplayMode& out) const;
    // window: the X window drawn into; it must hold the OpenGL context
    // that is current. NotAvailable without one or without framebuffer
    // objects.
    Result CreateDevice(unsigned long window, const PresentParameters& parameters,
                        std::unique_ptr<Device>& out);

private:
    Direct3D8() = default;

    std::vector<DisplayMode> m_modes;
};

}  // namespace d3d8
