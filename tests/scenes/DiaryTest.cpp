// The diary: which page it opens at, which buttons it enables as pages turn
// over a range, pages whose vaults are missing, a range that grows between
// openings, and that every page it made is deleted once, whether it hangs
// in the scene's tree or not.
#include "scenes/Diary.h"

#include "app/ResourceManager.h"
#include "engine/nodes/KrSprite.h"
#include "scenes/XButton.h"
#include "tests/scenes/SceneManagerTestFixture.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenemanagertest {
namespace {

using Strings = std::vector<std::string>;

int g_pagesDeleted = 0;

class CountedPage : public KrSprite {
public:
    explicit CountedPage(KrSpriteResource* resource) : KrSprite(resource) {}
    ~CountedPage() override { ++g_pagesDeleted; }
};

// A diary whose page sprites count their deletions.
class CountingDiary : public Diary {
public:
    explicit CountingDiary(const std::string& name) : Diary(name) {}
    int made = 0;

protected:
    KrSprite* newPage(KrSpriteResource* resource) override
    {
        ++made;
        return new CountedPage(resource);
    }
};

constexpr const char* kDiaryScene =
    "<Scene>"
    "<Node name='content'/>"
    "<Button name='btnPrevPage' x='10' y='500'><Sensor width='40' height='40'/></Button>"
    "<Button name='btnNextPage' x='700' y='500'><Sensor width='40' height='40'/></Button>"
    "</Scene>";

class DiaryTest : public SceneManagerTest {
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        writeSceneList("<Scenes><Scene id='Diary' fadeInTime='0' fadeOutTime='0'/>"
                       "<Scene id='C' fadeInTime='0' fadeOutTime='0'/></Scenes>");
        writeFile("data/scenes/init_Diary.xml", kDiaryScene);
        std::filesystem::create_directories("data/eng");
        for (int page = 1; page <= 5; ++page) writePage(1, page);
        ResourceManager::getInstance()->setup();
        manager = std::make_unique<SceneManager>();
        g_pagesDeleted = 0;
    }

    void TearDown() override
    {
        manager.reset();
        ResourceManager::getInstance()->unloadAll();
        SceneManagerTest::TearDown();
    }

    void writePage(int chapter, int page)
    {
        vaultwriter::VaultWriter vault;
        vault.AddSprite({Diary::PAGE_SPRITE, 1,
                         {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(
                                          vaultwriter::Picture(4, 4, vaultwriter::Pixel(255, 0, 0)))}}}});
        ASSERT_TRUE(vault.WriteFile("data/eng/" + Diary::pageVaultName(chapter, page)));
    }

    // The diary on screen over the range, its page vaults loaded as the
    // scripts would have them loaded.
    CountingDiary* open(int chapter, int first, int last)
    {
        manager->setDiaryRange(chapter, first, last);
        manager->prepareSceneCreation("Diary", false, "");
        CountingDiary* diary = manager->create<CountingDiary>(Diary::SCENE_NAME);
        manager->changeSceneFromCurrent(diary);
        settle();
        return diary;
    }

    // The names of the pages under "content".
    Strings shown(Diary* diary) { return childNames(diary->getNodeByName(Diary::CONTENT_NODE)); }
};

TEST_F(DiaryTest, ButtonRanges)
{
    struct Case {
        int first, last;
        const char* turns;  // N: next, P: previous
        int page;
        bool nextEnabled, prevEnabled;
    };
    const Case cases[] = {
        {3, 3, "", 3, false, false},  {3, 3, "NP", 3, false, false}, {1, 3, "", 3, false, true},
        {1, 3, "P", 2, true, true},   {1, 3, "PP", 1, true, false},  {1, 3, "PPP", 1, true, false},
        {1, 3, "PPN", 2, true, true}, {1, 3, "N", 3, false, true},   {2, 5, "PPPNN", 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last) + " turns " + c.turns);
        CountingDiary* diary = open(1, c.first, c.last);
        XButton* next = diary->getButtonByName(Diary::NEXT_BUTTON);
        XButton* prev = diary->getButtonByName(Diary::PREV_BUTTON);
        ASSERT_NE(next, nullptr);
        ASSERT_NE(prev, nullptr);
        for (const char* turn = c.turns; *turn; ++turn) diary->onClick(*turn == 'N' ? next : prev);
        EXPECT_EQ(diary->getCurrentPage(), c.page);
        EXPECT_EQ(next->IsEnabled(), c.nextEnabled);
        EXPECT_EQ(prev->IsEnabled(), c.prevEnabled);
        EXPECT_EQ(shown(diary), Strings{"pageContent" + std::to_string(c.page + 1)});
        manager->changeSceneFromCurrent(manager->create<Scene>("C"));
        settle();
    }
}

TEST_F(DiaryTest, TurningBackAndForthReusesThePagesAndReleaseDeletesEachOnce)
{
    CountingDiary* diary = open(1, 1, 3);
    KrSprite* last = diary->getPage(3);
    ASSERT_NE(last, nullptr);
    diary->previousPage();
    diary->previousPage();
    diary->nextPage();
    diary->nextPage();
    EXPECT_EQ(diary->getPage(3), last);
    EXPECT_EQ(diary->made, 3);
    EXPECT_EQ(g_pagesDeleted, 0);

    // The shown page hangs in the scene's tree, the others in none.
    diary->release();
    EXPECT_EQ(g_pagesDeleted, 3);
    EXPECT_EQ(diary->pageCount(), 0u);
    manager.reset();
    EXPECT_EQ(g_pagesDeleted, 3) << "no page is deleted a second time";
}

TEST_F(DiaryTest, ARangeThatGrewOpensAtItsNewLastPage)
{
    CountingDiary* diary = open(1, 1, 2);
    diary->previousPage();
    EXPECT_EQ(diary->made, 2);
    manager->changeSceneFromCurrent(manager->create<Scene>("C"));
    settle();
    EXPECT_EQ(g_pagesDeleted, 2) << "leaving the screen deletes every page";

    diary = open(1, 1, 3);
    EXPECT_EQ(diary->getCurrentPage(), 3);
    EXPECT_EQ(shown(diary), Strings{"pageContent4"});
    EXPECT_TRUE(diary->getButtonByName(Diary::PREV_BUTTON)->IsEnabled());
    EXPECT_FALSE(diary->getButtonByName(Diary::NEXT_BUTTON)->IsEnabled());
}

TEST_F(DiaryTest, APageWithoutItsVaultIsLoggedTwiceAndNotShown)
{
    CountingDiary* diary = open(2, 1, 1);
    EXPECT_EQ(diary->getCurrentPage(), 1);
    EXPECT_EQ(shown(diary), Strings{});
    EXPECT_EQ(linesOf("ERROR"), (Strings{"ResourceManager::getVaultSize: Can't open file data/eng/diarypage_2_1.dat",
                                         "Diary::attachPage: Can't find vault diarypage_2_1.dat",
                                         "Diary::showCurrentPage() page vault 1 not loaded"}));
    EXPECT_EQ(managerLines("WARNING"),
              Strings{"SceneManager::prepareSceneCreation: unknown diary vault diarypage_2_1.dat skipped"});
}

TEST_F(DiaryTest, TheFactoryMakesOneDiaryAndFindsIt)
{
    EXPECT_EQ(manager->getDiary(), nullptr);
    Diary* diary = manager->createDiary();
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->getName(), "Diary");
    EXPECT_EQ(manager->createDiary(), diary);
    EXPECT_EQ(manager->getDiary(), diary);
}

}  // namespace
}  // namespace scenemanagertest
