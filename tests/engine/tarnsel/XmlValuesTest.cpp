#include "engine/tarnsel/XmlValues.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(XmlValuesTest, ABadAttributeIsNamedWithFileElementAndAttributeAndTheValueIsKept)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("scene.xml");
    writeText(path, "<Scene>\n  <Sprite times='3x' scale='fast' on='1'/>\n</Scene>\n");
    TiXmlDocument document;
    ASSERT_TRUE(tarnsel::loadXmlFile(document, path));
    const TiXmlElement* sprite = document.RootElement()->FirstChildElement("Sprite");

    int times = 5;
    float scale = 2.0f;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tarnsel::readIntAttribute(sprite, "times", times));
    EXPECT_FALSE(tarnsel::readFloatAttribute(sprite, "scale", scale));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(times, 5);
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(log, "WARNING: " + path + " line 2: element <Sprite> attribute <times> = <3x> is not an integer, "
                   "the value is kept\n"
                   "WARNING: " + path + " line 2: element <Sprite> attribute <scale> = <fast> is not a number, "
                   "the value is kept\n");
}

TEST(XmlValuesTest, StrictReadsTakeGoodValuesAndLeaveAbsentOnesSilently)
{
    TiXmlDocument document;
    document.Parse("<E n=' 12 ' h='0x20' f='-0.5' flag='2' off='0' loose='7 apples' word='many'/>");
    const TiXmlElement* e = document.RootElement();
    int n = 0;
    int hex = 0;
    float f = 0.0f;
    double d = 0.0;
    bool flag = false;
    bool off = true;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(tarnsel::readIntAttribute(e, "n", n));
    EXPECT_TRUE(tarnsel::readIntAttribute(e, "h", hex, platform::IntegerBase::DecimalOrHex));
    EXPECT_TRUE(tarnsel::readFloatAttribute(e, "f", f));
    EXPECT_TRUE(tarnsel::readDoubleAttribute(e, "f", d));
    EXPECT_TRUE(tarnsel::readFlagAttribute(e, "flag", flag));
    EXPECT_TRUE(tarnsel::readFlagAttribute(e, "off", off));
    int absent = 9;
    EXPECT_FALSE(tarnsel::readIntAttribute(e, "absent", absent));
    EXPECT_FALSE(tarnsel::readIntAttribute(nullptr, "n", absent));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(n, 12);
    EXPECT_EQ(hex, 32);
    EXPECT_EQ(f, -0.5f);
    EXPECT_EQ(d, -0.5);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(off);
    EXPECT_EQ(absent, 9);

    // A document parsed from memory has no file name to give.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tarnsel::readIntAttribute(e, "loose", n));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("(no file) line 1: element <E> attribute <loose>"),
              std::string::npos);
}

TEST(XmlValuesTest, LooseReadsTakeTheLeadingNumberWithoutALine)
{
    TiXmlDocument document;
    document.Parse("<E loose='7 apples' word='many' time='1.5s' on='3'/>");
    const TiXmlElement* e = document.RootElement();
    int loose = -1;
    int word = -1;
    float time = 0.0f;
    bool on = false;
    int absent = 4;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(tarnsel::readLooseIntAttribute(e, "loose", loose));
    EXPECT_TRUE(tarnsel::readLooseIntAttribute(e, "word", word));
    EXPECT_TRUE(tarnsel::readLooseFloatAttribute(e, "time", time));
    EXPECT_TRUE(tarnsel::readLooseFlagAttribute(e, "on", on));
    EXPECT_FALSE(tarnsel::readLooseIntAttribute(e, "absent", absent));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(loose, 7);
    EXPECT_EQ(word, 0);
    EXPECT_EQ(time, 1.5f);
    EXPECT_TRUE(on);
    EXPECT_EQ(absent, 4);
}

TEST(XmlValuesTest, BoundedReadsTakeTheNearerEndOfTheRangeWithALine)
{
    TiXmlDocument document;
    document.Parse("<Fade\n in='0.5' out='1e20' hold='-3' word='slow' loose='90 s'/>");
    const TiXmlElement* e = document.RootElement();
    struct Case {
        const char* name;
        bool read;
        double expected;
        const char* line;
    } cases[] = {
        {"in", true, 0.5, ""},
        {"out", true, 10.0, "<out> = <1e20> is outside 0 to 10, 10 taken\n"},
        {"hold", true, 0.0, "<hold> = <-3> is outside 0 to 10, 0 taken\n"},
        {"word", false, 7.0, "<word> = <slow> is not a number, the value is kept\n"},
        {"absent", false, 7.0, ""},
    };
    for (const Case& c : cases) {
        const std::string expectedLog =
            *c.line ? std::string("WARNING: (no file) line 1: element <Fade> attribute ") + c.line
                    : "";
        float f = 7.0f;
        double d = 7.0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(tarnsel::readBoundedFloatAttribute(e, c.name, f, 0.0f, 10.0f), c.read) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expectedLog) << c.name;
        testing::internal::CaptureStdout();
        EXPECT_EQ(tarnsel::readBoundedDoubleAttribute(e, c.name, d, 0.0, 10.0), c.read) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expectedLog) << c.name;
        EXPECT_EQ(f, static_cast<float>(c.expected)) << c.name;
        EXPECT_EQ(d, c.expected) << c.name;
    }

    // Loose: the leading number, bounded; no line for text that is no number.
    float loose = 0.0f;
    float word = 7.0f;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(tarnsel::readBoundedLooseFloatAttribute(e, "loose", loose, 0.0f, 60.0f));
    EXPECT_TRUE(tarnsel::readBoundedLooseFloatAttribute(e, "word", word, 1.0f, 60.0f));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: (no file) line 1: element <Fade> attribute <loose> = <90 s> is outside 0 "
              "to 60, 60 taken\n"
              "WARNING: (no file) line 1: element <Fade> attribute <word> = <slow> is outside 1 to "
              "60, 1 taken\n");
    EXPECT_EQ(loose, 60.0f);
    EXPECT_EQ(word, 1.0f);
}

TEST(XmlValuesTest, LoadXmlFileReadsARegularFileAndNamesTheDocumentAfterIt)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("list.xml");
    writeText(path, "<Scenes>\r\n<Scene id='a'/>\r\n</Scenes>\r\n");
    TiXmlDocument document;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(tarnsel::loadXmlFile(document, path));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(document.ValueStr(), path);
    const TiXmlElement* scene = document.RootElement()->FirstChildElement("Scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Row(), 2);

    writeText(path, "<Scenes><Scene></Scenes>");
    EXPECT_FALSE(tarnsel::loadXmlFile(document, path));
    EXPECT_NE(document.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
}

TEST(XmlValuesTest, AnythingButABoundedRegularFileIsRefusedWithALine)
{
    testsupport::TempDir folder;
    const std::string directory = folder.makeFolder("scenes.xml");
    const std::string fifo = folder.file("fifo.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder.file("huge.xml");
    {
        std::ofstream file(huge, std::ios::binary);
        file << "<a/>";
        file.seekp(static_cast<std::streamoff>(tarnsel::kMaxXmlFileBytes));
        file << ' ';
    }

    struct Case {
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {directory, "WARNING: XML file <" + directory + "> is not a regular file, not read\n"},
        {fifo, "WARNING: XML file <" + fifo + "> is not a regular file, not read\n"},
        {huge, "WARNING: XML file <" + huge + "> has " + std::to_string(tarnsel::kMaxXmlFileBytes + 1) +
                   " bytes, more than " + std::to_string(tarnsel::kMaxXmlFileBytes) + ", not read\n"},
        {folder.file("missing.xml"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TiXmlDocument document;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(tarnsel::loadXmlFile(document, c.path));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
        EXPECT_EQ(document.RootElement(), nullptr);
    }
}

std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<Node>";
    for (int i = 0; i < depth; ++i) text += "</Node>";
    return text;
}

// TinyXML parses a level per call, in time growing with the square of the
// depth: such a document froze the game, then overflowed its stack.
TEST(XmlValuesTest, ADocumentNestedTooDeepIsRefusedBeforeItIsParsed)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("init_Deep.xml");
    struct Case {
        int depth;
        bool read;
    };
    for (const Case c : {Case{100000, false}, Case{int(tarnsel::kMaxXmlDepth) + 1, false},
                         Case{int(tarnsel::kMaxXmlDepth), true}}) {
        SCOPED_TRACE(c.depth);
        const std::string text = nested(c.depth);
        const std::string line = c.read
                                     ? ""
                                     : "WARNING: XML file <" + path + "> nests elements " +
                                           std::to_string(c.depth) + " deep, more than " +
                                           std::to_string(tarnsel::kMaxXmlDepth) + ", not read\n";
        writeText(path, text);
        TiXmlDocument loaded;
        testing::internal::CaptureStdout();
        EXPECT_EQ(tarnsel::loadXmlFile(loaded, path), c.read);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line);

        TiXmlDocument parsed;
        testing::internal::CaptureStdout();
        EXPECT_EQ(tarnsel::parseXmlDocument(parsed, text, path), c.read);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line);

        for (const TiXmlDocument* document : {&loaded, &parsed}) {
            EXPECT_EQ(document->ValueStr(), path);
            EXPECT_EQ(document->RootElement() != nullptr, c.read);
            if (!c.read) {
                EXPECT_EQ(document->ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
            }
        }
    }
}

// The depth is found on the text TinyXML reads of a file: line ends made LF
// and nothing after a NUL byte.
TEST(XmlValuesTest, TheDepthOfAFileIsThatOfTheTextTinyXmlReads)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("states.xml");
    const std::string deep = nested(int(tarnsel::kMaxXmlDepth) + 1);
    // The BOM makes the document UTF-8: a three-byte character hides the
    // next two bytes, which a CR LF pair would be without its CR.
    writeText(path, "\xEF\xBB\xBF<A>\xE3\r\n<B>" + deep + "</A>");
    TiXmlDocument document;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tarnsel::loadXmlFile(document, path));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("nests elements 258 deep"),
              std::string::npos);

    writeText(path, "<A/>" + std::string(1, '\0') + "<B>" + deep);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(tarnsel::loadXmlFile(document, path));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
