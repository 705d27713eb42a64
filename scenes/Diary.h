#pragma once

#include "engine/animation/AnimationEventListener.h"
#include "scenes/Scene.h"

#include <map>
#include <string>

class KrSprite;
class KrSpriteResource;

// The player's diary: a book of pages shown one at a time, turned with the
// scene's buttons "btnPrevPage" and "btnNextPage". Which pages exist is the
// scene manager's diary range; each page is the sprite "pageContent" of its
// own vault, "diarypage_" + chapter + "_" + page + ".dat", shown under the
// scene's node "content". The diary opens at the last page of the range.
//
// Page sprites are made when first shown and deleted, every one of them,
// when the diary leaves the screen or is released, so a range changed
// between two openings is honoured.
class Diary : public Scene, public AnimationEventListener {
public:
    static constexpr const char* SCENE_NAME = "Diary";
    static constexpr const char* NEXT_BUTTON = "btnNextPage";
    static constexpr const char* PREV_BUTTON = "btnPrevPage";
    static constexpr const char* CONTENT_NODE = "content";
    static constexpr const char* PAGE_SPRITE = "pageContent";
    // The most pages a range may span: each is a vault that every scene
    // change keeps loaded.
    static constexpr int MAX_PAGES = 1000;

    // The name is always "Diary"; the argument is for the scene manager's
    // factory.
    explicit Diary(const std::string& name = SCENE_NAME);
    ~Diary() override;

    static std::string pageVaultName(int chapter, int page);

    void init() override;
    // Deletes every page before the scene's tree goes.
    void release() override;
    // The coming runs from activation.
    void startComing() override {}
    void onActiveChanged(bool active) override;
    void onClick(XButton* button) override;
    void onAnimationEvent(AnimationEvent) override {}

    void nextPage();
    void previousPage();

    int getCurrentPage() const { return m_currentPage; }
    int getFirstPage() const { return m_firstPage; }
    int getLastPage() const { return m_lastPage; }
    // Null when the page is not made.
    KrSprite* getPage(int page) const;
    std::size_t pageCount() const { return m_pages.size(); }

protected:
    // A new sprite of the page's resource.
    virtual KrSprite* newPage(KrSpriteResource* resource);

private:
    void attachPage(int page);
    void showCurrentPage();
    void deletePages();

    std::map<int, KrSprite*> m_pages;
    int m_chapter = 0;
    int m_firstPage = 0;
    int m_lastPage = 0;
    int m_currentPage = 0;
    XButton* m_prevButton = nullptr;
    XButton* m_nextButton = nullptr;
};
