// An animation-group file, read by the animation manager, and each object's
// animation run on a node past its end.
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/tarnsel/XmlValues.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/AnimationManager.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>

namespace fuzz {
namespace {

void run(const std::uint8_t* data, std::size_t size)
{
    quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    putFile("data/animations/fuzz.xml", text);
    InWorkspace inWorkspace;
    AnimationManager manager;
    manager.loadFile("fuzz.xml");
    // The keys to ask for, as the file names them.
    TiXmlDocument document;
    tarnsel::parseXmlDocument(document, text, "data/animations/fuzz.xml");
    const TiXmlElement* group = document.FirstChildElement("AnimationGroup");
    const char* groupName = group ? group->Attribute("name") : nullptr;
    if (!groupName) return;
    for (const TiXmlElement* object = group->FirstChildElement(); object; object = object->NextSiblingElement()) {
        const char* objectName = object->Attribute("object");
        std::unique_ptr<KrImNodeCurveAnimation> animation = manager.getAnimation(groupName, objectName ? objectName : "");
        if (!animation) continue;
        KrImNode node;
        node.SetAnimation(animation.get());
        animation->start(&node);
        for (float step : {0.0f, 0.5f, 1.0f, 7.25f, 100.0f}) node.UpdateAnimation(step);
        node.SetAnimation(nullptr);
    }
}

std::vector<std::string> seeds()
{
    std::ifstream demo(std::string(ORRELIND_SOURCE_DIR) + "/demo/data/animations/story.xml", std::ios::binary);
    return {
        std::string(std::istreambuf_iterator<char>(demo), {}),
        "<AnimationGroup name=\"walk\">\n"
        "  <Obj object=\"cat\">\n"
        "    <Key time=\"1\" x=\"30\" y=\"-10\" scX=\"1\" rot=\"0.5\" alpha=\"-100\"/>\n"
        "    <Key time=\"2\" x=\"10\" event=\"hit\"/>\n"
        "    <Key time=\"4\" y=\"10\" scX=\"-0.5\" alpha=\"50\" event=\"end\"/>\n"
        "  </Obj>\n"
        "  <Obj object=\"dog\" cycled=\"1\"><K time=\"1\" x=\"5\"/></Obj>\n"
        "</AnimationGroup>\n",
    };
}

}  // namespace

extern const Target kAnimationGroupTarget{"animationgroup", run, seeds};

}  // namespace fuzz
