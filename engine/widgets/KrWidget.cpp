#include "engine/widgets/KrWidget.h"

#include "engine/widgets/KrEventManager.h"

KrWidget::KrWidget(const KrScheme& scheme) : m_scheme(scheme) {}

KrWidget::~KrWidget()
{
    EndLife();
    if (KrEventManager* manager = KrEventManager::GetInstance()) manager->RemoveWidget(this);
}

void KrWidget::NotifyAddedToTree()
{
    KrImNode::NotifyAddedToTree();
    if (KrEventManager* manager = KrEventManager::GetInstance()) manager->AddWidget(this);
}

void KrWidget::NotifyLeavingTree()
{
    KrImNode::NotifyLeavingTree();
    if (KrEventManager* manager = KrEventManager::GetInstance()) manager->RemoveWidget(this);
}

void KrWidget::MouseInOut(int, bool, KrImNode*) {}

void KrWidget::MouseMove(int, float, float, KrImNode*) {}

bool KrWidget::MouseClick(int, int, float, float, KrImNode*)
{
    return false;
}

bool KrWidget::MouseWheel(bool, float, float, KrImNode*)
{
    return false;
}

void KrWidget::KeyFocus(bool) {}

bool KrWidget::KeyEvent(const SDL_KeyboardEvent&)
{
    return false;
}

void KrWidget::GroupSelect(bool) {}

void KrWidget::Accelerate(bool) {}

bool KrWidget::IsFrozen()
{
    if (m_frozen) return true;
    KrWidget* parent = ParentWidget();
    return parent && parent->IsFrozen();
}

void KrWidget::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool KrWidget::onWidgetEvent(KrWidget*, const KrWidgetEvent&)
{
    return false;
}

void KrWidget::SetAccelerator(int key)
{
    if (KrEventManager* manager = KrEventManager::GetInstance()) manager->SetAccelerator(key, this);
}

KrWidget* KrWidget::ParentWidget() const
{
    for (KrImNode* node = Parent(); node; node = node->Parent())
        if (KrWidget* widget = node->ToWidget()) return widget;
    return nullptr;
}

bool KrWidget::Notify(const KrWidgetEvent& event)
{
    return m_publisher.Notify(
        [this, &event](IKrWidgetListener* listener) { listener->onWidgetEvent(this, event); });
}
