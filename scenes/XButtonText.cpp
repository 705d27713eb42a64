#include "scenes/XButtonText.h"

#include "app/TextManager.h"
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/XButton.h"

#include <string>

namespace {

void greyOut(KrTextBox* box)
{
    if (!box) return;
    KrColorTransform color = box->CTransform(0);
    color.SetRed(155, 0);
    color.SetGreen(155, 0);
    color.SetBlue(155, 0);
    box->SetColor(color, KR_ALL_WINDOWS);
}

void place(KrTextBox* box, float x, float y)
{
    if (box) box->SetPos(x, y, KR_ALL_WINDOWS);
}

void layOut(XButton* button, const char* textId, float x, float y, int width, int height, const char* font,
            int alignment, float shift)
{
    if (!button) return;
    const std::string text = textId ? TextManager::getInstance()->getText(textId) : std::string();
    button->setText(width, height, alignment, font ? font : "", text);
    for (int state = 0; state < XButton::STATE_COUNT; ++state) place(button->getText(state), x, y);
    greyOut(button->getText(XButton::NORMAL_DISABLED));
    greyOut(button->getText(XButton::SELECTED_DISABLED));

    KrTextBox* normal = button->getText(XButton::NORMAL);
    const float x0 = normal ? normal->X(0) : x;
    const float y0 = normal ? normal->Y(0) : y;
    place(button->getText(XButton::NORMAL_PRESSED), x0 + shift, y0 + shift);
    place(button->getText(XButton::NORMAL_HIGHLIGHTED), x0, y0);
    place(button->getText(XButton::NORMAL_DISABLED), x0, y0);
    place(button->getText(XButton::SELECTED), x0 + shift, y0 + shift);
    place(button->getText(XButton::SELECTED_HIGHLIGHTED), x0 + shift, y0 + shift);
    place(button->getText(XButton::SELECTED_DISABLED), x0 + shift, y0 + shift);
    place(button->getText(XButton::SELECTED_PRESSED), x0 + shift, y0 + shift);
    greyOut(button->getText(XButton::NORMAL_DISABLED));
    greyOut(button->getText(XButton::SELECTED_DISABLED));
}

}  // namespace

void initXButtonText(XButton* button, const char* textId, float x, float y, int width, int height, const char* font,
                     int alignment)
{
    layOut(button, textId, x, y, width, height, font, alignment, 1.0f);
}

void initXButtonTextUnshifted(XButton* button, const char* textId, float x, float y, int width, int height,
                              const char* font, int alignment)
{
    layOut(button, textId, x, y, width, height, font, alignment, 0.0f);
}
