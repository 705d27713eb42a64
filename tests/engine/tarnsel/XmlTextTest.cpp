// XML read through the padded copies reads as TinyXML's own LoadFile and
// Parse read it.
#include "engine/tarnsel/XmlText.h"
#include "engine/tarnsel/XmlValues.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <string>

namespace {

struct Outcome {
    bool loaded;
    int errorId;
    std::string name;
    std::string root;
    std::string text;
};

Outcome outcomeOf(const TiXmlDocument& document, bool loaded)
{
    const TiXmlElement* root = document.RootElement();
    return {loaded, document.ErrorId(), document.Value(), root ? root->Value() : "",
            root && root->GetText() ? root->GetText() : ""};
}

void expectSame(const Outcome& ours, const Outcome& theirs)
{
    EXPECT_EQ(ours.loaded, theirs.loaded);
    EXPECT_EQ(ours.errorId, theirs.errorId);
    EXPECT_EQ(ours.name, theirs.name);
    EXPECT_EQ(ours.root, theirs.root);
    EXPECT_EQ(ours.text, theirs.text);
}

TEST(XmlTextTest, FilesLoadAsLoadFileLoadsThem)
{
    const testsupport::TempDir folder;
    const std::string cases[] = {
        "<Scenes><Scene id='a'/></Scenes>",
        "<?xml version='1.0' encoding='UTF-8'?>\r\n<Text>one\r\ntwo\rthree</Text>\r\n",
        "\xEF\xBB\xBF<Text>caf\xC3\xA9</Text>",
        "",
        "<Open>",
        std::string("<Text>a\0b</Text>", 16),
    };
    int number = 0;
    for (const std::string& contents : cases) {
        SCOPED_TRACE(number);
        const std::string path = folder.file("case" + std::to_string(++number) + ".xml");
        std::ofstream(path, std::ios::binary) << contents;
        TiXmlDocument ours;
        TiXmlDocument theirs;
        const bool loaded = tarnsel::loadXmlFile(ours, path);
        expectSame(outcomeOf(ours, loaded), outcomeOf(theirs, theirs.LoadFile(path.c_str())));
    }
    TiXmlDocument ours;
    TiXmlDocument theirs;
    const std::string missing = folder.file("missing.xml");
    const bool loaded = tarnsel::loadXmlFile(ours, missing);
    expectSame(outcomeOf(ours, loaded), outcomeOf(theirs, theirs.LoadFile(missing.c_str())));
    EXPECT_EQ(ours.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
}

TEST(XmlTextTest, TextParsesAsParseParsesIt)
{
    for (const std::string text : {"<Profiles activeProfileIndex='1'><Profile name='Ann'/></Profiles>",
                                   "<Broken", "", "<?xml version='1.0' encoding='UTF-8'?><T>\xC3\xA9</T>"}) {
        TiXmlDocument ours;
        TiXmlDocument theirs;
        tarnsel::parseXmlText(ours, text);
        theirs.Parse(text.c_str());
        expectSame(outcomeOf(ours, true), outcomeOf(theirs, true));
    }
}

// A text that ends inside a multi-byte character: TinyXML steps over the
// character's announced length, past the end of the text; what follows must
// be the padding, which ends the document where the text ends.
TEST(XmlTextTest, ATextEndingInsideACharacterEndsThere)
{
    const std::string text = "<?xml version='1.0' encoding='UTF-8'?><T a='x'>abc\xF0";
    TiXmlDocument document;
    tarnsel::parseXmlText(document, text);
    EXPECT_TRUE(document.Error());
    const testsupport::TempDir folder;
    std::ofstream(folder.file("cut.xml"), std::ios::binary) << text;
    TiXmlDocument loaded;
    EXPECT_FALSE(tarnsel::loadXmlFile(loaded, folder.file("cut.xml")));
}

}  // namespace
