#pragma once

class KrCanvas;
class TiXmlElement;
struct RenderTarget;

// A step a canvas runs on the engine's "postprocess" command, after the
// DEFAULT layer has been drawn into the engine's render target.
class PreProcessProc {
public:
    PreProcessProc() = default;
    PreProcessProc(const PreProcessProc&) = delete;
    PreProcessProc& operator=(const PreProcessProc&) = delete;
    virtual ~PreProcessProc() = default;

    // engineTarget holds the frame drawn so far; null when the engine draws
    // straight onto the screen.
    virtual void Process(KrCanvas* canvas, RenderTarget* engineTarget) = 0;
    // Reads the step's attributes from the canvas's element.
    virtual void LoadFromXML(const TiXmlElement* element) = 0;
};
