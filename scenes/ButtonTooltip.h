#pragma once

#include <string>

class XButton;

// Where a game button's tooltip text appears while the pointer is over it.
//
// The scene's Tooltip node shows it; until the Tooltip class joins the game
// these two only remember which button asks, so that the text is shown and
// hidden in one place once it is wired.
void showButtonTooltip(XButton* button, const std::string& text);
void hideButtonTooltip(XButton* button);
// The button whose tooltip is asked for now; null when none.
XButton* buttonWithTooltip();
