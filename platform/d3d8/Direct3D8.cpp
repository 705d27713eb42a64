#include "platform/d3d8/Direct3D8.h"

#include "platform/X11Window.h"
#include "platform/d3d8/DeviceCore.h"

#include <SDL.h>

namespace d3d8 {

namespace {

void addMode(std::vector<DisplayMode>& modes, int width, int height)
{
    for (const Format format : {Format::X8R8G8B8, Format::R5G6B5}) {
        DisplayMode mode;
        mode.width = width;
        mode.height = height;
        mode.format = format;
        modes.push_back(mode);
    }
}

}  // namespace

std::unique_ptr<Direct3D8> Direct3D8::Create(unsigned int sdkVersion)
{
    if (sdkVersion != kSdkVersion) return nullptr;
    std::unique_ptr<Direct3D8> object(new Direct3D8);
    // The modes of full screen are those the X server offers, and the one
    // SDL has set (SDL shows a full-screen window of any size centred); a
    // server that takes any size offers its own.
    SDL_Rect** sizes = SDL_ListModes(nullptr, SDL_OPENGL | SDL_FULLSCREEN);
    if (sizes && sizes != reinterpret_cast<SDL_Rect**>(-1)) {
        for (int i = 0; sizes[i]; ++i) addMode(object->m_modes, sizes[i]->w, sizes[i]->h);
    }
    if (const SDL_Surface* screen = SDL_GetVideoSurface())
        addMode(object->m_modes, screen->w, screen->h);
    DisplayMode desktop;
    if (object->m_modes.empty() && object->GetAdapterDisplayMode(desktop) == Result::Ok)
        addMode(object->m_modes, desktop.width, desktop.height);
    return object;
}

Result Direct3D8::GetAdapterDisplayMode(DisplayMode& out) const
{
    int width = 0;
    int height = 0;
    if (!platform::screenSize(width, height)) return Result::NotAvailable;
    out = DisplayMode();
    out.width = width;
    out.height = height;
    out.format = Format::X8R8G8B8;
    return Result::Ok;
}

Result Direct3D8::EnumAdapterModes(int index, DisplayMode& out) const
{
    if (index < 0 || index >= GetAdapterModeCount()) return Result::InvalidCall;
    out = m_modes[static_cast<std::size_t>(index)];
    return Result::Ok;
}

Result Direct3D8::CreateDevice(unsigned long window, const PresentParameters& parameters,
                               std::unique_ptr<Device>& out)
{
    const SDL_Surface* screen = SDL_GetVideoSurface();
    if (window == 0 || !screen || !(screen->flags & SDL_OPENGL)) return Result::NotAvailable;
    if (parameters.backBufferWidth < 1 || parameters.backBufferHeight < 1 ||
        parameters.backBufferCount > 1 ||
        (parameters.enableAutoDepthStencil && parameters.autoDepthStencilFormat != Format::D16)) {
        return Result::InvalidCall;
    }
    auto core = std::make_shared<DeviceCore>();
    if (!core->LoadFramebufferFunctions()) return Result::NotAvailable;
    out = std::make_unique<Device>(core, parameters);
    return Result::Ok;
}

}  // namespace d3d8
