#pragma once

#include "engine/nodes/KrImNode.h"

#include <memory>
#include <string>

class KrSprite;
class KrTextBox;
class TiXmlElement;

// A short text shown over the scene, either as a speech bubble whose
// background sprite is stretched to the width of the text (BUBBLE), or as
// a text wrapped in its box over a background that keeps its size (HINT).
// The background ("tooltipImage") and the text box ("tooltipText") are
// ordinary nodes below the tooltip, declared with it in the scene file and
// found by name once the file is loaded; they belong to the tree.
//
// Showing and hiding is the node's own visibility.
class Tooltip : public KrImNode {
public:
    enum Type { HINT = 0, BUBBLE = 1 };

    // The paths, below the tooltip, of its two parts.
    static const char* const BACKGROUND_PATH;
    static const char* const TEXT_PATH;

    Tooltip();
    ~Tooltip() override;

    // The node's attributes, then `type` ("bubble", "hint"), `textId` and
    // `visible`: a tooltip starts hidden unless `visible` is given and is
    // neither empty, "0" nor "false". The depth is always 10000.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // The children's links first, then the background and the text box.
    // A missing or wrong part is logged and stays missing. A bubble's box
    // gets auto width, and the text of textId is set. May be called again
    // after the children have changed.
    void ResolveLinks(KrImNode* root) override;

    // The localized text of textId (the id itself when the table lacks it).
    void setText(const std::string& textId);
    // A hint wraps the text over its box's lines. A bubble shows it on the
    // box's first line and scales its background horizontally to the text's
    // width: the scale is the text width over the width of the background's
    // frame, so it never depends on an earlier text. A background without a
    // frame to measure keeps its scale. Without a text box nothing happens.
    void setTextAsIs(const std::string& text);

    int getType() const { return m_type; }
    const std::string& getTextId() const { return m_textId; }
    float getBackgroundScaleX() const { return m_backgroundScaleX; }
    // The parts found by the last ResolveLinks, while they are still below
    // the tooltip; null otherwise.
    KrTextBox* getTextBox() const;
    KrSprite* getBackground() const;

private:
    // The node at address in the tooltip's subtree; null when none is. Only
    // live nodes are touched, so a part deleted since is never read, and the
    // caller checks the kind of whatever node took its place.
    KrImNode* heldNode(const KrImNode* address) const;
    void stretchBackground(KrSprite* background, int textWidth);

    KrTextBox* m_textBox = nullptr;
    KrSprite* m_background = nullptr;
    int m_type = BUBBLE;
    std::string m_textId;
    float m_backgroundScaleX = 1.0f;
    // The element the node attributes were read from when `visible` had to
    // be taken out of it (the node's XmlElement points here).
    std::unique_ptr<TiXmlElement> m_readElement;
};
