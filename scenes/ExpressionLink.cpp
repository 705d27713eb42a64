#include "scenes/ExpressionLink.h"

#include <tinyxml.h>

#include <utility>

namespace {

// The value-carrying variable names, one per index.
const char* const kVarNames[4] = {"mouse_over", "mouse_down", "click_count", "state"};

// Locals that read the nodes, declared in this order when the body uses
// their name.
const std::pair<const char*, const char*> kNamedLocals[] = {
    {"scene", " local scene=getGameInstance():getSceneManager():findHostScene(_in);\n"},
    {"time", " local time=getGameInstance():getCurrentTime();\n"},
    {"stime", " local stime=getGameInstance():getSceneManager():getSceneTime(_in);\n"},
    {"dt", " local dt=getGameInstance():getDeltaTime();\n"},
    {"x", " local x=_in:X(0);\n"},
    {"y", " local y=_in:Y(0);\n"},
    {"rotX", " local rotX = _in:RotX(0);\n"},
    {"rotY", " local rotY = _in:RotY(0);\n"},
    {"rotZ", " local rotZ = _in:RotZ(0);\n"},
    {"rot", " local rot = _in:RotZ(0);\n"},
    {"scX", " local scX = _in:ScaleX(0);\n"},
    {"scY", " local scY = _in:ScaleY(0);\n"},
    {"depth", " local depth = _in:ZDepth();\n"},
    {"visible", " local visible = _in:Visible(0);\n"},
    {"traceable", " local traceable = _in:Traceable(0);\n"},
    {"_x", " local _x=_out:X(0);\n"},
    {"_y", " local _y=_out:Y(0);\n"},
    {"_rotX", " local _rotX = _out:RotX(0);\n"},
    {"_rotY", " local _rotY = _out:RotY(0);\n"},
    {"_rotZ", " local _rotZ = _out:RotZ(0);\n"},
    {"_rot", " local _rot = _out:RotZ(0);\n"},
    {"_scX", " local _scX = _out:ScaleX(0);\n"},
    {"_scY", " local _scY = _out:ScaleY(0);\n"},
    {"_depth", " local _depth = _out:ZDepth();\n"},
    {"_visible", " local _visible = _out:Visible(0);\n"},
    {"_traceable", " local _traceable = _out:Traceable(0);\n"},
};

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Deliberately loose: only the neighbouring characters are looked at, so
// "max" declares x as well. A needless local costs one read; a missing one
// would leave the expression reading a nil global.
bool usesName(const std::string& body, const std::string& name)
{
    for (std::size_t pos = body.find(name); pos != std::string::npos; pos = body.find(name, pos + 1)) {
        const std::size_t end = pos + name.size();
        if ((pos == 0 || body[pos - 1] != '_') && (end >= body.size() || !isLetterOrDigit(body[end]))) return true;
    }
    return false;
}

// The first of the two attributes that is present; null when neither is.
const char* either(const TiXmlElement& element, const char* name, const char* alias)
{
    const char* value = element.Attribute(name);
    return value ? value : element.Attribute(alias);
}

const char* orText(const char* value, const char* fallback)
{
    return value ? value : fallback;
}

void appendColorChannel(std::string& body, const char* setter, const char* value, const char* offset)
{
    if (!value && !offset) return;
    body += std::string(" cTrans:") + setter + "(" + orText(value, "255") + ", " + orText(offset, "0") + ");\n";
}

void appendLocal(std::string& locals, const std::string& body, const std::string& name, const std::string& line)
{
    if (usesName(body, name)) locals += line;
}

}  // namespace

std::string generateLinkFunction(const TiXmlElement& element)
{
    std::string body;
    for (int d = 0; d < 4; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        for (const char* value : {element.Attribute(("v" + digit).c_str()), element.Attribute(kVarNames[d])}) {
            if (value) body += " _out:SetVar(" + digit + "," + value + ");\n";
        }
    }
    if (const char* value = element.Attribute("visible")) body += std::string(" _out:SetVisible(") + value + ", -1);\n";
    if (const char* value = element.Attribute("traceable"))
        body += std::string(" _out:SetTraceable(") + value + ", -1);\n";

    const char* x = element.Attribute("x");
    const char* y = element.Attribute("y");
    if (x || y) body += std::string(" _out:SetPos(") + orText(x, "_out:X(0)") + ", " + orText(y, "_out:Y(0)") + ", -1);\n";

    const char* scale = either(element, "scale", "sc");
    const char* scaleX = element.Attribute("scX");
    const char* scaleY = element.Attribute("scY");
    if (scale || scaleX || scaleY) {
        body += std::string(" _out:SetScale(") + orText(scaleX, orText(scale, "_out:ScaleX(0)")) + ", " +
                orText(scaleY, orText(scale, "_out:ScaleY(0)")) + ", -1)\n";
    }
    if (const char* value = element.Attribute("rotX")) body += std::string(" _out:SetRotX(") + value + ", -1);\n";
    if (const char* value = element.Attribute("rotY")) body += std::string(" _out:SetRotY(") + value + ", -1);\n";
    if (const char* value = either(element, "rotZ", "rot")) body += std::string(" _out:SetRotZ(") + value + ", -1);\n";

    for (int d = 0; d < 4; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        const char* u = element.Attribute(("tu" + digit).c_str());
        const char* v = element.Attribute(("tv" + digit).c_str());
        if (!u && !v) continue;
        body += " _out:setUvOffsetFloat(" + digit + "," + (u ? std::string(u) : "_out:getUOfffsetFloat(" + digit + ")") +
                ", " + (v ? std::string(v) : "_out:getVOffsetFloat(" + digit + ")") + ");\n";
    }
    if (const char* value = element.Attribute("depth"))
        body += std::string(" local depth = _in:ZDepth();\n _out:SetZDepth(") + value + ");\n";

    const char* red = element.Attribute("r");
    const char* green = element.Attribute("g");
    const char* blue = element.Attribute("b");
    const char* alpha = either(element, "alpha", "a");
    const char* redOffset = element.Attribute("rb");
    const char* greenOffset = element.Attribute("gb");
    const char* blueOffset = element.Attribute("bb");
    const bool color = red || green || blue || alpha || redOffset || greenOffset || blueOffset;
    if (color) {
        appendColorChannel(body, "SetRed", red, redOffset);
        appendColorChannel(body, "SetGreen", green, greenOffset);
        appendColorChannel(body, "SetBlue", blue, blueOffset);
        if (alpha) body += std::string(" cTrans:SetAlpha(") + alpha + ");\n";
        body += " _out:SetColor(cTrans, -1)\n";
    }
    if (const char* value = element.Attribute("do")) body += std::string(value) + "\n";

    std::string locals = color ? " local cTrans=_out:CTransform(0);\n" : "";
    for (const auto& [name, line] : kNamedLocals) appendLocal(locals, body, name, line);
    for (int d = 0; d < 4; ++d) {
        const std::string name = kVarNames[d];
        const std::string digit(1, static_cast<char>('0' + d));
        appendLocal(locals, body, name, " local " + name + " = _in:Var(" + digit + ");\n");
        appendLocal(locals, body, "_" + name, " local _" + name + " = _out:Var(" + digit + ");\n");
    }
    for (int d = 0; d < 4; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        appendLocal(locals, body, "tu" + digit, " local tu" + digit + " = _in:getUOfffsetFloat(" + digit + ");\n");
        appendLocal(locals, body, "_tu" + digit, " local _tu" + digit + " = _out:getUOfffsetFloat(" + digit + ");\n");
        appendLocal(locals, body, "tv" + digit, " local tv" + digit + " = _in:getVOffsetFloat(" + digit + ");\n");
        appendLocal(locals, body, "_tv" + digit, " local _tv" + digit + " = _out:getVOffsetFloat(" + digit + ");\n");
    }
    for (int d = 0; d < 4; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        appendLocal(locals, body, "v" + digit, " local v" + digit + " = _in:Var(" + digit + ");\n");
        appendLocal(locals, body, "_v" + digit, " local _v" + digit + " = _out:Var(" + digit + ");\n");
    }
    return "(_in, _out)\n" + locals + body + "\n" + "end\n";
}
