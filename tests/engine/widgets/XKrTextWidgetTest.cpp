// The edit box's key listener: which keys it is asked about, what a refusal
// does, and that it hears every key after the field.
#include "engine/widgets/XKrTextWidget.h"

#include "engine/widgets/XKrTextWidgetListener.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/WidgetTestTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

SDL_Event keyDown(int symbol, unsigned unicode)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    event.key.keysym.unicode = static_cast<Uint16>(unicode);
    return event;
}

// Refuses '&' (by its key) and logs "allow c" and "after c" with the key's
// symbol.
class AmpersandFilter : public XKrTextWidgetListener {
public:
    bool allowChar(const SDL_KeyboardEvent& event) override
    {
        log.push_back("allow " + std::to_string(event.keysym.sym));
        return event.keysym.sym != SDLK_AMPERSAND;
    }
    void afterKey(const SDL_KeyboardEvent& event) override
    {
        log.push_back("after " + std::to_string(event.keysym.sym));
    }
    std::vector<std::string> log;
};

TEST(XKrTextWidgetTest, TheListenerVetoesPrintableCharactersAndHearsEveryKeyAfterwards)
{
    std::unique_ptr<KrFontResource> font = fonttest::readFixedAdvanceFont();
    WidgetTestTree widgets;
    auto* field = new XKrTextWidget(200, 20, true, true, true, KrScheme(font.get()));
    EXPECT_EQ(field->GetTypeName(), "XTextWidget");
    EXPECT_EQ(field->GetListener(), nullptr);
    widgets.tree.AddNode(nullptr, field);
    AmpersandFilter filter;
    field->SetListener(&filter);

    const struct {
        int symbol;
        unsigned unicode;
        bool taken;
        const char* text;
        std::vector<std::string> calls;
    } keys[] = {
        {SDLK_a, 'a', true, "a", {"allow 97", "after 97"}},
        {SDLK_AMPERSAND, '&', true, "a", {"allow 38"}},
        {SDLK_SPACE, ' ', true, "a ", {"after 32"}},
        {SDLK_BACKSPACE, 8, true, "a", {"after 8"}},
        {SDLK_TAB, '\t', false, "a", {"after 9"}},
        {SDLK_WORLD_1, 0x101, false, "a", {"after 161"}},
        {SDLK_WORLD_73, 0xE9, true, "a\xE9", {"allow 233", "after 233"}},
        {SDLK_LEFT, 0, true, "a\xE9", {"after 276"}},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.symbol);
        EXPECT_EQ(widgets.send(keyDown(key.symbol, key.unicode)), key.taken);
        EXPECT_EQ(field->GetText(), key.text);
        EXPECT_EQ(filter.log, key.calls);
        filter.log.clear();
    }

    field->SetListener(nullptr);
    EXPECT_TRUE(widgets.send(keyDown(SDLK_AMPERSAND, '&')));
    EXPECT_EQ(field->GetText(), "a&\xE9") << "without a listener nothing is refused";
    EXPECT_TRUE(filter.log.empty());
}

}  // namespace
