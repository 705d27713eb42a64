// The pass that finds how deep a document nests before TinyXML parses it:
// it must never find less than TinyXML then reaches, or a document could
// slip past the bound, and it finds exactly that on a document TinyXML
// reads whole.
#include "engine/tarnsel/XmlNesting.h"
#include "engine/tarnsel/XmlText.h"
#include "engine/tarnsel/XmlValues.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace fuzz {
namespace {

std::size_t parsedDepth(const TiXmlDocument& document)
{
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

void run(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::min(text.find('\0'), text.size()));
    const std::size_t found = tarnsel::xmlNestingDepth(text);
    // Deeper documents are refused before TinyXML sees them.
    if (found > tarnsel::kMaxXmlDepth) return;
    TiXmlDocument document;
    tarnsel::parseXmlText(document, text);
    const std::size_t reached = parsedDepth(document);
    if (found < reached || (!document.Error() && found != reached)) {
        std::fprintf(stderr, "nesting found %zu, TinyXML reached %zu%s\n", found, reached,
                     document.Error() ? " before an error" : "");
        std::abort();
    }
}

std::vector<std::string> seeds()
{
    std::vector<std::string> out;
    for (const char* file :
         {"scenes/boathouse/states.xml", "scenes/scenes.xml", "scenes/lake/init_Lake.xml"}) {
        std::ifstream demo(std::string(ORRELIND_SOURCE_DIR) + "/demo/data/" + file,
                           std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(demo), std::istreambuf_iterator<char>());
    }
    out.push_back("\xEF\xBB\xBF<a t='&#x3c;b&gt;' u=v><!-- <c> --><![CDATA[<d>]]><?pi <e> "
                  "?>\xE3<f>&#<g>#1;<h/></a>");
    out.push_back(
        "<?xml version='1.0' encoding='&#85;TF-8'?><!DOCTYPE a><a>\xF0<b></a></b><c></c>");
    return out;
}

}  // namespace

extern const Target kXmlNestingTarget{"xmlnesting", run, seeds};

}  // namespace fuzz
