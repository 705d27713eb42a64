#include "engine/widgets/XKrTextWidget.h"

#include "engine/tarnsel/Latin1.h"
#include "engine/widgets/XKrTextWidgetListener.h"

#include <memory>

namespace {

bool isPrintableNonBlank(unsigned c)
{
    return tarnsel::isLatin1Letter(c) || tarnsel::isLatin1Digit(c) || tarnsel::isLatin1Punctuation(c);
}

}  // namespace

XKrTextWidget::XKrTextWidget(int capacity, int width, int height, bool bevel, bool plate,
                             bool editable, const KrScheme& scheme)
    : KrTextWidget(capacity, width, height, bevel, plate, editable, scheme)
{
}

XKrTextWidget::XKrTextWidget(int width, int height, bool bevel, bool plate, bool editable,
                             const KrScheme& scheme)
    : KrTextWidget(width, height, bevel, plate, editable, scheme)
{
}

bool XKrTextWidget::KeyEvent(const SDL_KeyboardEvent& event)
{
    if (m_listener && isPrintableNonBlank(event.keysym.unicode) && !m_listener->allowChar(event))
        return true;
    // Return tells the widget's listeners, which may delete the field.
    const std::weak_ptr<char> life = Life();
    const bool taken = KrTextWidget::KeyEvent(event);
    if (!life.expired() && m_listener) m_listener->afterKey(event);
    return taken;
}
