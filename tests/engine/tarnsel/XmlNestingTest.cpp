// The nesting found without parsing is the depth TinyXML's parse reaches:
// nothing TinyXML steps over counts, and nothing it reads is missed.
#include "engine/tarnsel/XmlNesting.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The depth of the elements TinyXML made, kept when its parse fails; walked
// without recursion.
std::size_t parsedDepth(const std::string& text)
{
    TiXmlDocument document;
    document.Parse((text + std::string(8, '\0')).c_str());
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> pending{{&document, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const TiXmlElement* child = node->FirstChildElement(); child;
             child = child->NextSiblingElement())
            pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

struct Case {
    const char* label;
    std::string text;
    std::size_t depth;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

class XmlNestingTest : public ::testing::TestWithParam<Case> {};

TEST_P(XmlNestingTest, FindsTheDepthTinyXmlReaches)
{
    const Case& c = GetParam();
    EXPECT_EQ(tarnsel::xmlNestingDepth(c.text), c.depth);
    EXPECT_GE(c.depth, parsedDepth(c.text));
}

const std::string deepFifty = [] {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "<a x='1'>";
    for (int i = 0; i < 50; ++i) text += "</a >";
    return text;
}();

// Each case where TinyXML reads the whole text gives the depth it reached.
const Case cases[] = {
    {"Empty", "", 0},
    {"OneEmptyElement", "<Scene/>", 1},
    {"Siblings", "<Scene><Node/><Node></Node><Node><Sprite/></Node></Scene>", 3},
    {"TopLevelSiblings", "<a><b/></a><c><d><e/></d></c>", 3},
    {"Fifty", deepFifty, 50},
    {"TextAndSpace", "<a>\n  text &amp; more <b> x </b>\t</a>", 2},
    {"Comment", "<a><!-- <b><c><d> --><e/></a>", 2},
    {"CommentHidingEndTags", "<a><!-- </a></a> --><b><c/></b></a>", 3},
    {"Cdata", "<a><![CDATA[<b><c></c>]]><d/></a>", 2},
    {"ProcessingInstruction", "<a><?php echo 1 ?><d/></a>", 2},
    {"Doctype", "<!DOCTYPE a><a><b/></a>", 2},
    {"AttributeValues", "<a t='</a><b>' u=\"<c/>\"><d/></a>", 2},
    {"UnquotedAttribute", "<a t=5 u=x.y><b/></a>", 2},
    {"EndTagWithSpace", "<a><b></b  ></a\n>", 2},
    {"TopLevelEndTagIsSkipped", "</a></a><b><c/></b>", 2},
    {"TextAfterTheRootEndsTheParse", "<a/> stray <b><c><d>", 1},
    {"DeclarationGivingUpEndsTheParse", "<?xml encoding=a'b?><a><b/></a>", 0},
    {"DeclarationWithQuotedGreaterThan", "<?xml version='>1<b>' encoding='latin1'?><a><b/></a>", 2},
    // A character reference jumps to the next ';' whatever stands between.
    {"ReferenceHidesTags", "<a>&#<b><c></c></b>#9;<d/></a>", 2},
    {"HexReferenceHidesEndTags", "<a><b>&#x</b></a>x4A;<c/></b></a>", 3},
    {"ReferenceInAttributeHidesTheQuote", "<a t='&#'>#65;'><b/></a>", 2},
    // Declared or marked UTF-8, a lead byte hides the bytes it announces.
    {"Utf8LeadByteHidesATag", "<?xml version='1.0'?><a>\xE3<b><c/></a>", 2},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF<a>\xF0<b><c><d/></c></a>", 3},
    {"LegacyEncodingHidesNothing",
     "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE3<b><c/></b></a>", 3},
    {"EncodingNamedByReference", "<?xml encoding='&#85;TF-8'?><a>\xE3<b><c/></a>", 2},
    {"EndsAtNul", std::string("<a><b/></a>") + '\0' + "<c><d><e/></d></c>", 2},
    // Where TinyXML gives up, every later start tag counts.
    {"Unclosed", "<a><b><c>", 3},
    {"MismatchedEndTag", "<a><b></c><d><e></e></d></b></a>", 4},
    {"DuplicateAttributeIsNotAnErrorHere", "<a x='1' x='2'><b/></a>", 2},
};

INSTANTIATE_TEST_SUITE_P(Texts, XmlNestingTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

TEST(XmlNestingDepthTest, AHundredThousandLevelsAreCounted)
{
    std::string open;
    for (int i = 0; i < 100000; ++i) open += "<Node name='n'>";
    EXPECT_EQ(tarnsel::xmlNestingDepth(open), 100000u);
    std::string closed = open;
    for (int i = 0; i < 100000; ++i) closed += "</Node>";
    EXPECT_EQ(tarnsel::xmlNestingDepth(closed), 100000u);
}

}  // namespace
