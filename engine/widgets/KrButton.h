#pragma once

#include "engine/widgets/KrBevelElement.h"
#include "engine/widgets/KrWidget.h"

#include <memory>
#include <string>

class KrBox;
class KrBoxResource;
class KrColorTransform;
class KrTextBox;

// A button: a plate in the scheme's primary colour inside a bevel frame,
// with a centred one-line label, tinted by its state. Mouse and accelerator
// calls move it between states (KrPushButton, KrToggleButton); each change
// tells the listeners one KrWidgetEvent.
//
// The nodes it shows (content, plate, bevel, label) are made when the
// button is first linked into a tree and belong to the tree from then on.
class KrButton : public KrWidget {
public:
    // Bits of State().
    enum StateBits { HIGHLIGHTED = 1, DOWN = 2 };
    // The label's depth under the content node, above plate and bevel.
    static constexpr int LABEL_DEPTH = 2;

    // Sizes below 1 become 1.
    KrButton(const KrScheme& scheme, int width, int height);
    ~KrButton() override;

    int GetWidgetFlags() override { return INPUT_WIDGET; }
    // SetEnabled with the widget's own enabled flag.
    virtual void RefreshEnabled();
    // Uniform scale of the label in every window; nothing without a label.
    virtual void SetLabelScale(float scale);
    // The tint of the current state into color, which starts as identity
    // (left alone for an enabled button at rest); moves the bevel.
    virtual void GetStateColor(KrColorTransform& color);

    // The 8-bit text, each byte one Latin-1 character. Built at once when
    // the button hangs in a tree and the scheme has a font; otherwise kept
    // for when it enters one. SetTextChar is the same call under the name
    // toggle buttons give it.
    void SetText(const std::string& text);
    void SetTextChar(const std::string& text) { SetText(text); }
    // The plate follows; the bevel keeps the size it was built with.
    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int State() const { return m_state; }
    const std::wstring& LabelText() const { return m_labelText; }

    // Enabling resets the state and the plate's tint; disabling tints the
    // plate grey. The widget's own flag only.
    void SetEnabled(bool enabled) override;
    // Builds the content (plate, bevel, label) the first time.
    void AddedToTree() override;
    // The node attributes, then "width" and "height" (1 when absent).
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;

    KrImNode* Content() const { return m_content; }
    KrBox* Plate() const { return m_plate; }
    KrBoxResource* PlateResource() const { return m_plateResource.get(); }
    KrTextBox* Label() const { return m_label; }
    KrBevelElement& Bevel() { return m_bevel; }

protected:
    // Stores the new state and tells the listeners what changed (the
    // press, the completed click, or the pointer going in or out), then
    // restyles. Nothing out of a tree or when the state is unchanged.
    // False when a listener destroyed the button: the caller returns at once.
    bool SetButtonState(int state);
    // Listeners told type without a state change (accelerators); false when
    // one destroyed the button.
    bool Tell(int type);
    // Back to rest without telling anyone, as enabling does.
    void ClearState() { m_state = 0; }

private:
    bool Linked() const { return Parent() != nullptr && Tree() != nullptr; }
    void BuildLabel();
    void Restyle();

    int m_width;
    int m_height;
    int m_state = 0;
    KrImNode* m_content = nullptr;
    KrBox* m_plate = nullptr;
    std::unique_ptr<KrBoxResource> m_plateResource;
    KrBevelElement m_bevel;
    KrTextBox* m_label = nullptr;
    std::wstring m_labelText;
};
