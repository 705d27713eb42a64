#pragma once

#include "engine/KrRGBA.h"
#include "puzzles/DragWidget.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KrCanvas;
class KrRle;

// A colouring puzzle: the player paints with brush sprites over canvas
// layers. Layer 0 takes the brush's colours; the others, the reveal layers,
// show their hidden picture where the brush whose index matches theirs went
// over them, fading in by appearSpeed a frame. The brush index is the
// handler's state variable (set by the scene); the fraction revealed so far
// is the handler's variable 0.
class DragWidgetDraw : public DragWidget {
public:
    enum Mode { PAINT, REVEAL, ERASE };

    struct Layer {
        KrCanvas* canvas = nullptr;
        // How much of the hidden picture each pixel should show, 0 .. 1.
        std::vector<float> value;
        // The alpha of the canvas's source frame at each pixel; empty when
        // the canvas has none, and the layer is then never changed.
        std::vector<std::uint8_t> sourceAlpha;
        // The sum of sourceAlpha.
        long long total = 0;
        // The sum of the canvas's alpha bytes as last shown.
        long long shown = 0;
        // Nothing to fade in or out until the next stroke.
        bool settled = true;
    };

    std::string GetTypeName() override { return "DragWidgetDraw"; }
    void AddedToTree() override;
    void UpdateAnimation(float dt) override;
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // Brush i reveals layer i: some layer beyond the first needs its brush.
    bool canBeSolved() const override;
    void MouseInOut(int held, bool inside, KrImNode* hit) override;
    void MouseMove(int held, float x, float y, KrImNode* hit) override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;

    // A stroke from the last point to (x, y), in the widget's space, with
    // the brush the handler's state names.
    void paintTo(float x, float y);
    // The brush index the handler's state names, or -1 when it names none.
    int brushIndex();
    // The revealed fraction: the reveal layers' shown alpha over their
    // pictures' alpha; 0 when they have no picture to reveal.
    float revealedFraction() const;

    const std::vector<Layer>& layers() const { return m_layers; }
    const std::vector<KrImNode*>& brushes() const { return m_brushes; }
    KrImNode* eraser() const { return m_eraser; }
    float appearSpeed() const { return m_appearSpeed; }
    bool erasesOtherColor() const { return m_eraseOtherColor; }

private:
    struct Stamp {
        int width = 0;
        int height = 0;
        std::vector<KrRGBA> pixels;
    };

    void collectLayers();
    const Stamp* stampOf(KrImNode* brush);
    void stampLayer(Layer& layer, Mode mode, const Stamp& stamp, float centreX, float centreY);
    void stepLayer(Layer& layer);

    std::vector<Layer> m_layers;
    std::vector<KrImNode*> m_brushes;
    KrImNode* m_eraser = nullptr;
    bool m_hasLastPoint = false;
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
    float m_appearSpeed = 1.0f;
    bool m_eraseOtherColor = false;
    // The brushes' pictures by frame, read once.
    std::map<KrRle*, Stamp> m_stamps;
};
