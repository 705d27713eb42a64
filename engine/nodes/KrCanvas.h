#pragma once

#include "engine/nodes/KrImage.h"
#include "engine/nodes/PreProcessProc.h"

#include <memory>

class KrCanvasResource;
class KrRle;

// Shows a canvas resource with the node's composite transform and colour.
// Canvases share their resource: the last canvas showing it deletes it. A
// canvas may run a pre-processing step on the engine's "postprocess"
// command (XML "preprocess" value "ZoomRT": a magnifying glass).
class KrCanvas : public KrImage {
public:
    // Takes a share of resource, which must come from new; null shows
    // nothing.
    explicit KrCanvas(KrCanvasResource* resource);
    ~KrCanvas() override;

    KrCanvas* ToCanvas() override { return this; }
    KrResource* ImageResource() override;
    KrCanvasResource* GetCanvasResource() const { return m_resource; }

    void CalcTransform(int window) override;
    void QueryBoundingBox(KrRect& out, int window) override;
    void Draw(KrPaintInfo* target, const KrRect& clip, int window) override;
    // Within the bounds, the point in the node's own coordinates, rounded,
    // goes to the resource's test.
    bool HitTest(int x, int y, int flags, std::vector<KrImage*>& results, int window) override;
    // A new canvas on the same resource.
    KrImNode* Clone() override;
    // The node attributes, then "preprocess" (and that step's own).
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // "hide", "show", and "postprocess", which runs the pre-processing step
    // with the engine's render target.
    void HandleCommand(const std::string& command) override;
    bool ReadsTargetAtPostprocess() const override { return m_preProcess != nullptr; }

    PreProcessProc* GetPreProcess() const { return m_preProcess.get(); }
    void SetPreProcess(std::unique_ptr<PreProcessProc> step) { m_preProcess = std::move(step); }
    // The frame the pixels were copied from, kept by the node loader for the
    // puzzles that compare against it; not owned, null when there is none.
    KrRle* SourceFrame() const { return m_sourceFrame; }
    void SetSourceFrame(KrRle* frame) { m_sourceFrame = frame; }

private:
    KrCanvasResource* m_resource;
    std::unique_ptr<PreProcessProc> m_preProcess;
    KrRle* m_sourceFrame = nullptr;
};
