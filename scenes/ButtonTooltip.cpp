#include "scenes/ButtonTooltip.h"

namespace {

XButton*& shownFor()
{
    static XButton* button = nullptr;
    return button;
}

}  // namespace

void showButtonTooltip(XButton* button, const std::string& text)
{
    shownFor() = text.empty() ? nullptr : button;
}

void hideButtonTooltip(XButton* button)
{
    if (shownFor() == button) shownFor() = nullptr;
}

XButton* buttonWithTooltip()
{
    return shownFor();
}
