#include "engine/widgets/KrEventManager.h"

#include "engine/KrEngine.h"
#include "engine/KrVector2.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/widgets/KrWidget.h"

#include <algorithm>
#include <memory>

namespace {

// Set when the instance is destroyed at exit, so that widgets destroyed
// later do not reach it.
bool s_destroyed = false;

bool isBelow(const KrImNode* node, const KrImNode* ancestor)
{
    for (const KrImNode* above = node->Parent(); above; above = above->Parent())
        if (above == ancestor) return true;
    return false;
}

// Whether node is drawn: it and every node above it are visible.
bool shownWithItsParents(const KrImNode* node)
{
    for (; node; node = node->Parent()) {
        if (!node->IsVisible(0)) return false;
    }
    return true;
}

// Whether node is somewhere in root's subtree, found by address alone:
// node may have been freed and is not read.
bool subtreeHolds(const KrImNode* root, const KrImNode* node)
{
    for (const KrImNode* child = root->FirstChild(); child; child = child->NextSibling())
        if (child == node || subtreeHolds(child, node)) return true;
    return false;
}

void collectWidgets(KrImNode* node, std::vector<KrWidget*>& out)
{
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        collectWidgets(child, out);
        if (KrWidget* widget = child->ToWidget()) out.push_back(widget);
    }
}

KrVector2 localPoint(KrWidget* widget, int x, int y)
{
    return widget->ScreenToObjectInt(x, y);
}

}  // namespace

KrEventManager* KrEventManager::GetInstance()
{
    static KrEventManager instance;
    return s_destroyed ? nullptr : &instance;
}

KrEventManager::KrEventManager()
{
    SDL_EnableUNICODE(1);
}

KrEventManager::~KrEventManager()
{
    s_destroyed = true;
}

void KrEventManager::Clear()
{
    m_keyFocus = nullptr;
    ClearHover();
    ClearCapture();
    m_heldButton = 0;
    m_focusCandidates.clear();
    m_accelerators.clear();
    m_acceleratorDown = nullptr;
    m_pendingRefresh = nullptr;
    m_pointerKnown = false;
}

void KrEventManager::AddWidget(KrWidget* widget)
{
    if (!widget || !widget->CanHaveKeyFocus()) return;
    // A subtree entering the tree tells its widgets again: a candidate built
    // out of the tree is told once more when it reaches it.
    if (std::find(m_focusCandidates.begin(), m_focusCandidates.end(), widget) ==
        m_focusCandidates.end())
        m_focusCandidates.push_back(widget);
    // Keys typed into a holder the player cannot see or use would be lost.
    if (!m_keyFocus || (widget != m_keyFocus && !CanTakeKeys(m_keyFocus) && CanTakeKeys(widget)))
        SetKeyFocus(widget);
}

void KrEventManager::RemoveWidget(KrWidget* widget)
{
    if (!widget) return;
    m_focusCandidates.erase(std::remove(m_focusCandidates.begin(), m_focusCandidates.end(), widget),
                            m_focusCandidates.end());
    m_accelerators.erase(
        std::remove_if(m_accelerators.begin(), m_accelerators.end(),
                       [widget](const Accelerator& a) { return a.widget == widget; }),
        m_accelerators.end());
    if (m_acceleratorDown == widget) m_acceleratorDown = nullptr;
    if (m_hover == widget) ClearHover();
    if (m_capture == widget) ClearCapture();
    if (m_keyFocus == widget) m_keyFocus = nullptr;
}

void KrEventManager::SetKeyFocus(KrWidget* widget)
{
    if (widget == m_keyFocus) return;
    KrWidget* old = m_keyFocus;
    const std::weak_ptr<char> newLife = widget ? widget->Life() : std::weak_ptr<char>();
    m_keyFocus = widget;
    if (old) old->KeyFocus(false);
    // The old one's call may have destroyed the new one.
    if (widget && !newLife.expired() && m_keyFocus == widget) widget->KeyFocus(true);
}

void KrEventManager::RequestKeyFocus(KrWidget* widget)
{
    if (std::find(m_focusCandidates.begin(), m_focusCandidates.end(), widget) !=
        m_focusCandidates.end())
        SetKeyFocus(widget);
}

void KrEventManager::SetAccelerator(int key, KrWidget* widget)
{
    if (!widget) return;
    for (Accelerator& accelerator : m_accelerators) {
        if (accelerator.widget == widget) {
            accelerator.key = key;
            accelerator.modifiers = ANY_MODIFIERS;
            return;
        }
    }
    m_accelerators.push_back({ANY_MODIFIERS, key, widget});
}

void KrEventManager::SelectInGroup(KrWidget* widget)
{
    if (!widget || !widget->IsGroupMember() || !widget->Parent()) return;
    // GroupSelect may notify listeners that delete siblings.
    std::vector<std::pair<KrWidget*, std::weak_ptr<char>>> siblings;
    for (KrImNode* child = widget->Parent()->FirstChild(); child; child = child->NextSibling())
        if (KrWidget* sibling = child->ToWidget()) siblings.emplace_back(sibling, sibling->Life());
    for (auto& [sibling, life] : siblings) {
        if (life.expired()) continue;
        if (sibling == widget)
            sibling->GroupSelect(true);
        else if (sibling->IsGroupMember())
            sibling->GroupSelect(false);
    }
}

bool KrEventManager::HandleEvent(const SDL_Event& event, KrEngine* engine)
{
    return engine ? HandleEvent(event, engine->Tree()) : false;
}

bool KrEventManager::HandleEvent(const SDL_Event& event, KrNodeTree* tree)
{
    if (!tree) return false;
    ++m_handling;
    const bool taken = Dispatch(event, tree);
    --m_handling;
    if (m_handling == 0 && m_pendingRefresh && !m_refreshing) {
        KrNodeTree* pending = m_pendingRefresh;
        m_pendingRefresh = nullptr;
        RefreshNow(pending);
    }
    return taken;
}

bool KrEventManager::Dispatch(const SDL_Event& event, KrNodeTree* tree)
{
    if (event.type == SDL_MOUSEMOTION) {
        m_pointerKnown = true;
        m_pointerX = event.motion.x;
        m_pointerY = event.motion.y;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        m_pointerKnown = true;
        m_pointerX = event.button.x;
        m_pointerY = event.button.y;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        return KeyDown(event.key, tree);
    case SDL_KEYUP:
        return KeyUp(event.key, tree);
    case SDL_MOUSEMOTION:
        return Motion(event.motion, tree);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return Button(event.button, tree);
    default:
        return false;
    }
}

bool KrEventManager::IsUsable(KrWidget* widget)
{
    return widget->IsWidgetEnabled() && !widget->IsFrozen();
}

bool KrEventManager::CanTakeKeys(KrWidget* widget)
{
    const KrNodeTree* tree = widget->Tree();
    return IsUsable(widget) && widget->IsVisible(0) && tree && tree->IsInTree(widget);
}

KrWidget* KrEventManager::FindAccelerated(const SDL_KeyboardEvent& key, KrNodeTree* tree) const
{
    const int modifiers = key.keysym.mod;
    for (const Accelerator& accelerator : m_accelerators) {
        if (accelerator.key != key.keysym.sym) continue;
        if (accelerator.modifiers != ANY_MODIFIERS && (accelerator.modifiers & modifiers) == 0)
            continue;
        // A key reaches only what the player sees: a hidden button is not
        // there to press.
        if (IsUsable(accelerator.widget) && isBelow(accelerator.widget, tree->Root()) &&
            shownWithItsParents(accelerator.widget))
            return accelerator.widget;
    }
    return nullptr;
}

bool KrEventManager::KeyDown(const SDL_KeyboardEvent& key, KrNodeTree* tree)
{
    if (KrWidget* accelerated = FindAccelerated(key, tree)) {
        m_acceleratorDown = accelerated;
        m_acceleratorDownKey = key.keysym.sym;
        accelerated->Accelerate(true);
        return true;
    }
    if (m_focusCandidates.empty()) return false;
    for (KrWidget* widget = m_keyFocus; widget;) {
        if (IsUsable(widget)) {
            const std::weak_ptr<char> life = widget->Life();
            if (widget->KeyEvent(key)) return true;
            if (life.expired()) return false;
        }
        widget = widget->ParentWidget();
    }
    return false;
}

bool KrEventManager::KeyUp(const SDL_KeyboardEvent& key, KrNodeTree* tree)
{
    KrWidget* accelerated = FindAccelerated(key, tree);
    if (!accelerated) return false;
    const bool pressed = accelerated == m_acceleratorDown && key.keysym.sym == m_acceleratorDownKey;
    if (key.keysym.sym == m_acceleratorDownKey) m_acceleratorDown = nullptr;
    if (pressed) accelerated->Accelerate(false);
    return true;
}

KrEventManager::Target KrEventManager::FindTarget(int x, int y, KrNodeTree* tree) const
{
    std::vector<KrImage*> hits;
    int window = -1;
    tree->HitTestAll(x, y, hits, window);
    // The topmost picture the player sees decides, whether or not a widget
    // holds it: what the player cannot see is not there to point at.
    for (KrImage* hit : hits) {
        if (!shownWithItsParents(hit)) continue;
        for (KrImNode* node = hit->Parent(); node; node = node->Parent()) {
            if (KrWidget* widget = node->ToWidget()) return {widget, hit};
        }
        return {};
    }
    return {};
}

KrImNode* KrEventManager::LiveHit(KrWidget* widget, KrImNode* hit)
{
    return widget && hit && subtreeHolds(widget, hit) ? hit : nullptr;
}

void KrEventManager::ClearHover()
{
    m_hover = nullptr;
    m_hoverHit = nullptr;
}

void KrEventManager::ClearCapture()
{
    m_capture = nullptr;
    m_captureHit = nullptr;
}

bool KrEventManager::Motion(const SDL_MouseMotionEvent& motion, KrNodeTree* tree)
{
    Target target = FindTarget(motion.x, motion.y, tree);
    if (m_capture) {
        target = {m_capture, LiveHit(m_capture, m_captureHit)};
    } else {
        m_hoverHit = target.hit;
    }

    if (!target.widget) {
        if (m_hover && !m_hover->IsFrozen()) {
            KrWidget* old = m_hover;
            ClearHover();
            old->MouseInOut(m_heldButton, false, nullptr);
        }
        return false;
    }

    const KrVector2 p = localPoint(target.widget, motion.x, motion.y);
    if (target.widget == m_hover) {
        if (!target.widget->IsFrozen())
            target.widget->MouseMove(m_heldButton, p.x, p.y, target.hit);
        return true;
    }

    const std::weak_ptr<char> targetLife = target.widget->Life();
    if (m_hover && !m_hover->IsFrozen()) {
        KrWidget* old = m_hover;
        ClearHover();
        old->MouseInOut(m_heldButton, false, nullptr);
        if (targetLife.expired()) return true;
        target.hit = LiveHit(target.widget, target.hit);
    }
    if (!target.widget->IsFrozen()) {
        m_hover = target.widget;
        m_hoverHit = target.hit;
        target.widget->MouseInOut(m_heldButton, true, target.hit);
        if (targetLife.expired()) return true;
        target.widget->MouseMove(m_heldButton, p.x, p.y, LiveHit(target.widget, target.hit));
    }
    return true;
}

bool KrEventManager::Button(const SDL_MouseButtonEvent& button, KrNodeTree* tree)
{
    const int number = button.button;
    if (number < 1 || number > 5) return false;
    const bool pressed = button.type == SDL_MOUSEBUTTONDOWN;

    if (number == SDL_BUTTON_WHEELUP || number == SDL_BUTTON_WHEELDOWN) {
        if (!pressed || !m_hover) return false;
        KrImNode* hit = LiveHit(m_hover, m_hoverHit);
        if (!hit || !hit->IsVisible(0) || !IsUsable(m_hover)) return false;
        const KrVector2 p = localPoint(m_hover, button.x, button.y);
        return m_hover->MouseWheel(number == SDL_BUTTON_WHEELUP, p.x, p.y, hit);
    }

    if (pressed == (m_heldButton != 0)) return false;
    m_heldButton = pressed ? number : 0;

    if (pressed) {
        const Target target = FindTarget(button.x, button.y, tree);
        if (target.widget && target.widget == m_hover) {
            m_hoverHit = target.hit;
        } else if (target.widget && !target.widget->IsFrozen()) {
            // The widget the mouse was over before must not stay highlighted.
            const std::weak_ptr<char> targetLife = target.widget->Life();
            if (m_hover && !m_hover->IsFrozen()) {
                KrWidget* old = m_hover;
                ClearHover();
                old->MouseInOut(m_heldButton, false, nullptr);
            }
            if (!targetLife.expired()) {
                const KrVector2 p = localPoint(target.widget, button.x, button.y);
                KrImNode* hit = LiveHit(target.widget, target.hit);
                m_hover = target.widget;
                m_hoverHit = hit;
                target.widget->MouseInOut(m_heldButton, true, hit);
                if (!targetLife.expired())
                    target.widget->MouseMove(m_heldButton, p.x, p.y, LiveHit(target.widget, hit));
            }
        }
    }

    if (!m_hover) return false;
    KrImNode* hit = LiveHit(m_hover, m_hoverHit);
    if (!hit || !hit->IsVisible(0) || !IsUsable(m_hover)) return false;

    KrWidget* clicked = m_hover;
    const std::weak_ptr<char> life = clicked->Life();
    const KrVector2 p = localPoint(clicked, button.x, button.y);
    const bool taken = clicked->MouseClick(m_heldButton, number, p.x, p.y, hit);
    // The click may have deleted widgets: the manager has forgotten them.
    if (m_capture && m_capture->KeepsCaptureBetweenClicks()) {
        if (pressed) ClearCapture();
    } else if (pressed && !life.expired() && clicked->WantsCapture()) {
        m_capture = clicked;
        m_captureHit = LiveHit(clicked, hit);
    } else {
        ClearCapture();
    }
    return taken;
}

void KrEventManager::SetSubtreeFrozen(KrImNode* node, bool frozen)
{
    if (!node) return;
    std::vector<KrWidget*> widgets;
    collectWidgets(node, widgets);
    std::vector<std::weak_ptr<char>> lives;
    lives.reserve(widgets.size());
    for (KrWidget* widget : widgets) lives.push_back(widget->Life());

    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (lives[i].expired()) continue;
        widgets[i]->SetFrozen(frozen);
        if (m_hover && m_hover->IsFrozen()) {
            KrWidget* old = m_hover;
            KrImNode* hit = LiveHit(old, m_hoverHit);
            ClearHover();
            old->MouseInOut(m_heldButton, false, hit);
        }
    }
}

void KrEventManager::RefreshMouseOver(KrEngine* engine)
{
    if (engine) RefreshMouseOver(engine->Tree());
}

void KrEventManager::RefreshMouseOver(KrNodeTree* tree)
{
    if (!tree || m_refreshing) return;
    if (m_handling > 0) {
        m_pendingRefresh = tree;
        return;
    }
    RefreshNow(tree);
}

void KrEventManager::PointerPosition(int& x, int& y) const
{
    SDL_GetMouseState(&x, &y);
    if (m_pointerKnown) {
        x = m_pointerX;
        y = m_pointerY;
    }
}

void KrEventManager::RefreshNow(KrNodeTree* tree)
{
    m_refreshing = true;
    int x = 0;
    int y = 0;
    const Uint8 buttons = SDL_GetMouseState(nullptr, nullptr);
    PointerPosition(x, y);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = buttons;
    event.motion.x = static_cast<Uint16>(std::max(x, 0));
    event.motion.y = static_cast<Uint16>(std::max(y, 0));
    HandleEvent(event, tree);
    m_refreshing = false;
}
