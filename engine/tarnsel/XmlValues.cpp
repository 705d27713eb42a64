#include "engine/tarnsel/XmlValues.h"

#include "engine/tarnsel/XmlNesting.h"
#include "engine/tarnsel/XmlText.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnsel {

namespace {

void warn(const std::string& text)
{
    std::printf("WARNING: %s\n", text.c_str());
    std::fflush(stdout);
}

bool failToOpen(TiXmlDocument& document)
{
    document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return false;
}

// The reason stays with the document, as its only node, so that the caller
// can tell a refused file from a missing one when it reports the failure.
bool refuse(TiXmlDocument& document, const std::string& path, const std::string& reason)
{
    warn("XML file <" + path + "> " + reason + ", not read");
    failToOpen(document);
    document.LinkEndChild(new TiXmlComment(reason.c_str()));
    return false;
}

std::string fileOf(const TiXmlElement* element)
{
    const TiXmlDocument* document = element->GetDocument();
    const char* name = document ? document->Value() : nullptr;
    return name && *name ? name : "(no file)";
}

// The text TinyXML's LoadFile parses of a file: up to its first NUL, with
// every line end made LF. Multi-byte characters are stepped over by their
// length, so the nesting is found on this text, not on the bytes.
std::string textOfFile(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        if (bytes[i] != '\r') {
            text.push_back(bytes[i]);
            continue;
        }
        text.push_back('\n');
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return text;
}

bool refuseDeepText(TiXmlDocument& document, const std::string& name, const std::string& text)
{
    const std::size_t depth = xmlNestingDepth(text);
    if (depth <= kMaxXmlDepth) return false;
    refuse(document, name,
           "nests elements " + std::to_string(depth) + " deep, more than " +
               std::to_string(kMaxXmlDepth));
    return true;
}

template <typename T, typename Parse>
bool readStrict(const TiXmlElement* element, const char* name, T& value, const char* kind, Parse parse)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text) return false;
    const std::optional<T> parsed = parse(text);
    if (!parsed) {
        warn(fileOf(element) + " line " + std::to_string(element->Row()) + ": element <" + element->ValueStr() +
             "> attribute <" + name + "> = <" + text + "> is not " + kind + ", the value is kept");
        return false;
    }
    value = *parsed;
    return true;
}

template <typename T>
std::string numberText(T value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// A value read outside [minValue, maxValue] becomes the nearer end, and the
// file says which value was refused.
template <typename T>
bool readBounded(bool (*read)(const TiXmlElement*, const char*, T&), const TiXmlElement* element,
                 const char* name, T& value, T minValue, T maxValue)
{
    if (!read(element, name, value)) return false;
    if (value >= minValue && value <= maxValue) return true;
    const T taken = value > maxValue ? maxValue : minValue;
    warn(fileOf(element) + " line " + std::to_string(element->Row()) + ": element <" +
         element->ValueStr() + "> attribute <" + name + "> = <" + element->Attribute(name) +
         "> is outside " + numberText(minValue) + " to " + numberText(maxValue) + ", " +
         numberText(taken) + " taken");
    value = taken;
    return true;
}

}  // namespace

bool loadXmlFile(TiXmlDocument& document, const std::string& path)
{
    document.Clear();
    document.ClearError();
    document.SetValue(path);

    // Not blocking, so that a FIFO at the path cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // A missing file is the caller's to report, as it always was.
        if (error == ENOENT || error == ENOTDIR) return failToOpen(document);
        return refuse(document, path, std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    // TinyXML sizes its buffer from the file's end offset, which means
    // nothing for anything but a regular file.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(document, path, "is not a regular file");
    }
    if (static_cast<unsigned long long>(info.st_size) > kMaxXmlFileBytes) {
        ::close(fd);
        return refuse(document, path,
                      "has " + std::to_string(info.st_size) + " bytes, more than " +
                          std::to_string(kMaxXmlFileBytes));
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        return refuse(document, path, std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    std::string bytes;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) return refuse(document, path, "cannot be read");

    const std::string text = textOfFile(bytes);
    if (refuseDeepText(document, path, text)) return false;
    return loadXmlFileText(document, text);
}

bool parseXmlDocument(TiXmlDocument& document, const std::string& text, const std::string& name)
{
    document.Clear();
    document.ClearError();
    document.SetValue(name);
    const std::string cut = text.substr(0, text.find('\0'));
    if (refuseDeepText(document, name, cut)) return false;
    parseXmlText(document, cut);
    return !document.Error();
}

std::string xmlRefusal(const TiXmlDocument& document)
{
    if (document.ErrorId() != TiXmlBase::TIXML_ERROR_OPENING_FILE) return std::string();
    const TiXmlNode* node = document.FirstChild();
    return node && node->ToComment() ? node->ValueStr() : std::string();
}

bool readIntAttribute(const TiXmlElement* element, const char* name, int& value, platform::IntegerBase base)
{
    return readStrict(element, name, value, "an integer",
                      [base](const char* text) { return platform::parseInt(text, base); });
}

bool readFloatAttribute(const TiXmlElement* element, const char* name, float& value)
{
    return readStrict(element, name, value, "a number", [](const char* text) { return platform::parseFloat(text); });
}

bool readDoubleAttribute(const TiXmlElement* element, const char* name, double& value)
{
    return readStrict(element, name, value, "a number",
                      [](const char* text) { return platform::parseDouble(text); });
}

bool readFlagAttribute(const TiXmlElement* element, const char* name, bool& flag)
{
    int value = 0;
    if (!readIntAttribute(element, name, value)) return false;
    flag = value != 0;
    return true;
}

bool readBoundedFloatAttribute(const TiXmlElement* element, const char* name, float& value,
                               float minValue, float maxValue)
{
    return readBounded(readFloatAttribute, element, name, value, minValue, maxValue);
}

bool readBoundedDoubleAttribute(const TiXmlElement* element, const char* name, double& value,
                                double minValue, double maxValue)
{
    return readBounded(readDoubleAttribute, element, name, value, minValue, maxValue);
}

bool readBoundedLooseFloatAttribute(const TiXmlElement* element, const char* name, float& value,
                                    float minValue, float maxValue)
{
    return readBounded(readLooseFloatAttribute, element, name, value, minValue, maxValue);
}

bool readLooseIntAttribute(const TiXmlElement* element, const char* name, int& value)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text) return false;
    value = platform::leadingInt(text);
    return true;
}

bool readLooseFloatAttribute(const TiXmlElement* element, const char* name, float& value)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text) return false;
    value = platform::leadingFloat(text);
    return true;
}

bool readLooseFlagAttribute(const TiXmlElement* element, const char* name, bool& flag)
{
    int value = 0;
    if (!readLooseIntAttribute(element, name, value)) return false;
    flag = value != 0;
    return true;
}

}  // namespace tarnsel
