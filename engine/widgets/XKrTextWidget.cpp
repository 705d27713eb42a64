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
    // The listeners may delete the field: the key listener, or those told of
    // Return.
    const std::weak_ptr<char> life = Life();
    if (m_listener && isPrintableNonBlank(event.keysym.unicode)) {
        const bool allowed = m_listener->allowChar(event);
        if (!allowed || life.expired()) return true;
    }
    const bool taken = KrTextWidget::KeyEvent(event);
    if (!life.expired() && m_listener) m_listener->afterKey(event);
    return taken;
}
