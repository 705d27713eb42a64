// windowshot <window-id> <out.png>
//
// Saves what an X window shows as an 8-bit RGB PNG picture. The demo run uses
// it to show what the game drew on a display nobody looks at.
//
// Exit codes: 0 saved; 2 wrong arguments; 3 no display; 4 no such window;
// 5 window not mapped; 6 the picture could not be read; 7 the file could not
// be written.

#include "tools/xwindow/XWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum ExitCode {
    kSaved = 0,
    kUsage = 2,
    kNoDisplay = 3,
    kNoWindow = 4,
    kNotMapped = 5,
    kCaptureFailed = 6,
    kWriteFailed = 7,
};

using xwindow::lastXError;

std::string xErrorText(Display* display, int code) {
    char text[256] = {};
    XGetErrorText(display, code, text, sizeof text);
    return text;
}

// Where a colour channel sits in a pixel and how many bits it has.
struct Channel {
    int shift = 0;
    int bits = 0;

    explicit Channel(unsigned long mask) {
        if (mask == 0) {
            return;
        }
        while ((mask & 1UL) == 0) {
            mask >>= 1;
            ++shift;
        }
        while ((mask & 1UL) != 0) {
            mask >>= 1;
            ++bits;
        }
    }

    unsigned char value(unsigned long pixel) const {
        if (bits == 0) {
            return 0;
        }
        const unsigned long raw = (pixel >> shift) & ((1UL << bits) - 1);
        const unsigned long max = (1UL << bits) - 1;
        return static_cast<unsigned char>((raw * 255 + max / 2) / max);
    }
};

std::vector<unsigned char> toRgb(XImage* image, const Visual* visual) {
    const Channel red(visual->red_mask);
    const Channel green(visual->green_mask);
    const Channel blue(visual->blue_mask);
    std::vector<unsigned char> rgb(static_cast<size_t>(image->width) * image->height * 3);
    size_t at = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb[at++] = red.value(pixel);
            rgb[at++] = green.value(pixel);
            rgb[at++] = blue.value(pixel);
        }
    }
    return rgb;
}

// libpng reports errors by longjmp, so nothing in here owns memory that a
// jump would leak; the pixel rows belong to the caller.
bool writePng(FILE* file, const unsigned char* rgb, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, rgb + static_cast<size_t>(y) * width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

int savePng(const std::string& path, const std::vector<unsigned char>& rgb, int width,
            int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "windowshot: cannot create %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return kWriteFailed;
    }
    const bool written = writePng(file, rgb.data(), width, height);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        std::fprintf(stderr, "windowshot: cannot write %s\n", path.c_str());
        std::remove(path.c_str());
        return kWriteFailed;
    }
    return kSaved;
}

int capture(Display* display, Window window, const std::string& path) {
    xwindow::recordXErrors();

    XWindowAttributes attributes;
    if (!xwindow::windowAttributes(display, window, attributes)) {
        std::fprintf(stderr, "windowshot: no window 0x%lx on this display (%s)\n", window,
                     lastXError != 0 ? xErrorText(display, lastXError).c_str() : "not found");
        return kNoWindow;
    }
    if (attributes.map_state != IsViewable) {
        std::fprintf(stderr, "windowshot: window 0x%lx is not mapped\n", window);
        return kNotMapped;
    }
    if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) {
        std::fprintf(stderr, "windowshot: window 0x%lx has no true-colour visual\n", window);
        return kCaptureFailed;
    }

    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || lastXError != 0) {
        std::fprintf(stderr,
                     "windowshot: cannot read the %dx%d picture of window 0x%lx (%s); the "
                     "whole window must be on the screen\n",
                     attributes.width, attributes.height, window,
                     lastXError != 0 ? xErrorText(display, lastXError).c_str() : "no image");
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return kCaptureFailed;
    }
    const std::vector<unsigned char> rgb = toRgb(image, attributes.visual);
    const int width = image->width;
    const int height = image->height;
    XDestroyImage(image);
    return savePng(path, rgb, width, height);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: windowshot <window-id> <out.png>\n");
        return kUsage;
    }
    Window window = 0;
    if (!xwindow::parseWindowId(argv[1], window)) {
        std::fprintf(stderr, "windowshot: '%s' is not a window id (decimal or 0x hex)\n",
                     argv[1]);
        return kUsage;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "windowshot: cannot open display '%s'\n",
                     name != nullptr ? name : "");
        return kNoDisplay;
    }
    const int result = capture(display, window, argv[2]);
    XCloseDisplay(display);
    return result;
}
