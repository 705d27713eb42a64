#pragma once

#include "engine/nodes/KrImage.h"

#include <string>
#include <vector>

// A drawable of fixed size whose top-left corner sits at its screen position.
// It accepts every hit inside its bounds (unless told to refuse, like a
// transparent pixel) and writes its name into a log on every draw.
class TestImage : public KrImage {
public:
    TestImage(const std::string& name, int width, int height, std::vector<std::string>* drawLog = nullptr)
        : m_width(width), m_height(height), m_drawLog(drawLog)
    {
        SetNodeName(name);
    }

    void CalcTransform(int window) override
    {
        KrImNode::CalcTransform(window);
        KrRect bounds;
        QueryBoundingBox(bounds, window);
        SetBounds(window, bounds);
    }
    void QueryBoundingBox(KrRect& out, int window) override
    {
        const KrTransform& t = CompositeXForm(window);
        const int x = static_cast<int>(t.x);
        const int y = static_cast<int>(t.y);
        out = KrRect(x, y, x + m_width - 1, y + m_height - 1);
    }
    void Draw(KrPaintInfo*, const KrRect&, int) override
    {
        if (m_drawLog) m_drawLog->push_back(NodeName());
    }
    KrResource* ImageResource() override { return nullptr; }
    bool HitTest(int x, int y, int, std::vector<KrImage*>& results, int window) override
    {
        if (!m_acceptsHits || !Bounds(window).Contains(x, y)) return false;
        results.push_back(this);
        return true;
    }

    void RefuseHits() { m_acceptsHits = false; }

private:
    int m_width;
    int m_height;
    std::vector<std::string>* m_drawLog;
    bool m_acceptsHits = true;
};
