#include "scenes/Diary.h"

#include "app/ResourceManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

Diary::Diary(const std::string& name) : Scene(name) {}

Diary::~Diary()
{
    deletePages();
}

std::string Diary::pageVaultName(int chapter, int page)
{
    return "diarypage_" + std::to_string(chapter) + "_" + std::to_string(page) + ".dat";
}

void Diary::init()
{
    deletePages();
    Scene::init();
    m_firstPage = m_lastPage = m_currentPage = 0;
    m_prevButton = m_nextButton = nullptr;
}

void Diary::release()
{
    deletePages();
    m_prevButton = m_nextButton = nullptr;
    Scene::release();
}

void Diary::deletePages()
{
    for (auto& entry : m_pages) {
        KrSprite* page = entry.second;
        // A page shown hangs under "content", in the scene's tree, which
        // would delete it a second time.
        if (page->Parent()) removeNode(page);
        delete page;
    }
    m_pages.clear();
}

void Diary::onActiveChanged(bool active)
{
    Scene::onActiveChanged(active);
    if (!active) {
        deletePages();
        return;
    }
    Scene::startComing();
    m_nextButton = getButtonByName(NEXT_BUTTON);
    m_prevButton = getButtonByName(PREV_BUTTON);
    for (XButton* button : {m_nextButton, m_prevButton}) {
        if (button) button->setListener(this);
    }
    if (!m_nextButton || !m_prevButton) {
        log_line(ERROR()) << "Diary: the scene lacks the button " << (m_nextButton ? PREV_BUTTON : NEXT_BUTTON);
    }
    if (SceneManager* manager = SceneManager::getInstance()) {
        manager->getDiaryRange(m_chapter, m_firstPage, m_lastPage);
    }
    m_currentPage = m_lastPage;
    showCurrentPage();
}

KrSprite* Diary::newPage(KrSpriteResource* resource)
{
    return new KrSprite(resource);
}

KrSprite* Diary::getPage(int page) const
{
    auto found = m_pages.find(page);
    return found == m_pages.end() ? nullptr : found->second;
}

void Diary::attachPage(int page)
{
    if (m_pages.count(page)) return;
    const std::string vaultName = pageVaultName(m_chapter, page);
    KrResourceVault* vault = ResourceManager::getInstance()->getVault(vaultName);
    if (!vault) {
        log_line(ERROR()) << "Diary::attachPage: Can't find vault " << vaultName;
        return;
    }
    KrSpriteResource* resource = vault->GetSpriteResource(PAGE_SPRITE);
    if (!resource) {
        log_line(ERROR()) << "Diary::attachPage: vault " << vaultName << " has no sprite " << PAGE_SPRITE;
        return;
    }
    KrSprite* sprite = newPage(resource);
    sprite->SetNodeName(PAGE_SPRITE + std::to_string(static_cast<long long>(page) + 1));
    m_pages[page] = sprite;
}

void Diary::showCurrentPage()
{
    attachPage(m_currentPage);
    KrSprite* current = getPage(m_currentPage);
    if (!current) {
        log_line(ERROR()) << "Diary::showCurrentPage() page vault " << m_currentPage << " not loaded";
        return;
    }
    if (m_nextButton) m_nextButton->setEnabled(m_currentPage < m_lastPage);
    if (m_prevButton) m_prevButton->setEnabled(m_firstPage < m_currentPage);
    // Every other page, not only the one turned from: a turn onto a page
    // whose vault is missing shows nothing new and leaves the page before it
    // on screen.
    for (auto& entry : m_pages) {
        KrSprite* page = entry.second;
        if (page != current && page->Parent()) removeNode(page);
    }
    if (current->Parent()) return;
    KrImNode* content = getNodeByName(CONTENT_NODE);
    if (!content) {
        log_line(ERROR()) << "Diary: the scene lacks the node " << CONTENT_NODE;
        return;
    }
    addNode(current, content);
}

void Diary::onClick(XButton* button)
{
    Scene::onClick(button);
    if (!button) return;
    if (button == m_nextButton) {
        nextPage();
    } else if (button == m_prevButton) {
        previousPage();
    }
}

void Diary::nextPage()
{
    if (m_currentPage >= m_lastPage) return;
    ++m_currentPage;
    showCurrentPage();
}

void Diary::previousPage()
{
    if (m_firstPage >= m_currentPage) return;
    --m_currentPage;
    showCurrentPage();
}
