#include "scenes/SceneNodeLoader.h"

#include "app/Game.h"
#include "app/IniSettings.h"
#include "app/ResourceManager.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrPolygon.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/pixels/KrRle.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrTex.h"
#include "engine/tarnsel/XmlValues.h"
#include "engine/widgets/XKrTextWidget.h"
#include "platform/Paths.h"
#include "platform/TextValues.h"
#include "puzzles/DragWidget.h"
#include "puzzles/DragWidgetClickRotPipeline.h"
#include "puzzles/DragWidgetCollide.h"
#include "puzzles/DragWidgetDraw.h"
#include "puzzles/DragWidgetLocator.h"
#include "scenes/AnimationEffect.h"
#include "scenes/ExpressionNode.h"
#include "scenes/ExpressionRayTrace.h"
#include "scenes/ExpressionXFormMatch.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/ParticleEffect.h"
#include "scenes/Scene.h"
#include "scenes/SoundEffect.h"
#include "scenes/Tooltip.h"
#include "scenes/XButton.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Repeats nest, so their counts multiply: a file of a few bytes could ask
// for more nodes than memory holds. The product of the counts of nested
// repeats stays at or below this.
constexpr long kMaxRepeatedCopies = 10000;
// Included files nest; a loop through paths that do not compare equal
// (different spellings of one file) still ends here.
constexpr std::size_t kMaxIncludeDepth = 16;
// Room for ".xml" within the usual 255-byte file-name limit.
constexpr std::size_t kMaxDumpBaseName = 200;

// Where the elements being expanded right now come from, so that an
// Include that would expand itself again is refused instead of recursing
// without end. Loading happens on the main thread only.
struct Expansion {
    std::vector<std::string> files;
    std::vector<const TiXmlElement*> copiedElements;
    long repeatFactor = 1;
};

Expansion& expansion()
{
    static Expansion state;
    return state;
}

// Pops what it pushed when the expansion below it is done.
class FileExpansion {
public:
    explicit FileExpansion(const std::string& file) { expansion().files.push_back(file); }
    ~FileExpansion() { expansion().files.pop_back(); }
    FileExpansion(const FileExpansion&) = delete;
    FileExpansion& operator=(const FileExpansion&) = delete;
};

class CopyExpansion {
public:
    explicit CopyExpansion(const TiXmlElement* source) { expansion().copiedElements.push_back(source); }
    ~CopyExpansion() { expansion().copiedElements.pop_back(); }
    CopyExpansion(const CopyExpansion&) = delete;
    CopyExpansion& operator=(const CopyExpansion&) = delete;
};

class RepeatExpansion {
public:
    explicit RepeatExpansion(long times) : m_outer(expansion().repeatFactor) { expansion().repeatFactor *= times; }
    ~RepeatExpansion() { expansion().repeatFactor = m_outer; }
    RepeatExpansion(const RepeatExpansion&) = delete;
    RepeatExpansion& operator=(const RepeatExpansion&) = delete;

private:
    long m_outer;
};

struct LoadStep {
    Scene* scene;
    // Where the new node goes; a maker may change it (background sprites).
    KrImNode* attachTo;
    const TiXmlElement* element;
    KrResourceVault* vault;
};

enum class ElementKind { Container, Leaf, Include, Repeat, Skipped };

// Containers: a new empty node of the class (the loader then reads its
// attributes and children). Leaves: the finished node with its attributes,
// or null after an ERROR line.
using NodeMaker = KrImNode* (*)(LoadStep& step);

struct ElementEntry {
    const char* name;
    ElementKind kind;
    NodeMaker make;
};

std::string sceneName(const Scene* scene)
{
    return scene ? scene->getName() : std::string();
}

// An integer attribute; absent gives fallback, and so does a value that is
// not a number, after an ERROR line.
int intAttribute(const TiXmlElement* element, const char* name, int fallback)
{
    const char* text = element->Attribute(name);
    if (!text) return fallback;
    const std::optional<int> value = platform::parseInt(text);
    if (!value) {
        log_line(ERROR()) << "loadNodesFromXML: attribute " << name << " of '" << element->Value()
                          << "' has a bad value '" << text << "'";
        return fallback;
    }
    return *value;
}

std::string textAttribute(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? std::string(text) : std::string();
}

// The vault named by the element's vault attribute when it is loaded;
// otherwise the inherited one.
KrResourceVault* elementVault(const TiXmlElement* element, KrResourceVault* inherited, const char* caller)
{
    const std::string name = textAttribute(element, "vault");
    if (name.empty()) return inherited;
    if (KrResourceVault* vault = ResourceManager::getInstance()->getVault(name)) return vault;
    if (caller)
        log_line(WARNING()) << caller << ": vault " << name << " is not loaded, using the inherited vault";
    return inherited;
}

template <typename T>
KrImNode* makeContainer(LoadStep&)
{
    return new T();
}

KrImNode* makeAnimationEffect(LoadStep&)
{
    Game* game = Game::getInstance();
    return new AnimationEffect(game ? game->getAnimationManager() : nullptr);
}

KrImNode* createSpriteFromXML(LoadStep& step)
{
    const TiXmlElement* element = step.element;
    KrResourceVault* vault = elementVault(element, step.vault, "createSpriteFromXML");
    std::string resourceName = textAttribute(element, "resource");
    if (resourceName.empty()) resourceName = textAttribute(element, "name");
    KrSpriteResource* resource = vault ? vault->GetSpriteResource(resourceName) : nullptr;
    if (!resource) {
        log_line(ERROR()) << "createSpriteFromXML: Can't find SpriteResource " << resourceName;
        return nullptr;
    }
    auto* sprite = new KrSprite(resource);
    sprite->LoadFromXML(element, vault);
    if (intAttribute(element, "nonOrtho", 0) != 0) {
        KrAction* action = sprite->GetAction();
        KrRle* frame = action ? action->GetFrame(0) : nullptr;
        if (KrTex* tex = frame ? frame->ToTex() : nullptr) tex->EnableCornerPoints();
    }
    if (intAttribute(element, "isBackground", 0) != 0 && step.scene && step.scene->getBackgroundRoot())
        step.attachTo = step.scene->getBackgroundRoot();
    return sprite;
}

// Every "$SCENE$" in id becomes the scene's name, so one node file can
// name texts of the scene that loads it.
std::string sceneTextId(std::string id, const Scene* scene)
{
    static const std::string kMarker = "$SCENE$";
    const std::string name = sceneName(scene);
    for (std::string::size_type at = id.find(kMarker); at != std::string::npos; at = id.find(kMarker, at + name.size()))
        id.replace(at, kMarker.size(), name);
    return id;
}

// A colour channel for the first tint; a bad value is reported once, by
// the node attributes that read it again.
int quietByteAttribute(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    const std::optional<int> value = text ? platform::parseInt(text) : std::nullopt;
    return value ? *value : 255;
}

// The font of a Textbox or Editbox element (kind); null, with an ERROR
// line, when the element has no size or its font cannot be found.
KrFontResource* sizedElementFont(const LoadStep& step, const char* kind)
{
    const TiXmlElement* element = step.element;
    if (!element->Attribute("width") || !element->Attribute("height")) {
        log_line(ERROR()) << "createKrTextBoxFromXML: " << kind << " " << textAttribute(element, "name")
                          << " has no width or height in xml file of scene " << sceneName(step.scene)
                          << ", skipped";
        return nullptr;
    }
    const std::string fontName = textAttribute(element, "font");
    KrFontResource* font = getFont(fontName);
    if (!font) log_line(ERROR()) << "createKrTextBoxFromXML: Can't find font resource " << fontName;
    return font;
}

// Textbox: a text box in a font of the game, showing the localized text of
// its id. Without a size it could show nothing: skipped with an ERROR line.
// Without an id it starts empty, for a script to fill.
KrImNode* createTextBoxFromXML(LoadStep& step)
{
    const TiXmlElement* element = step.element;
    KrFontResource* font = sizedElementFont(step, "Textbox");
    if (!font) return nullptr;
    const std::string align = textAttribute(element, "align");
    const int alignment = align == "left" ? KrTextBox::LEFT : align == "center" ? KrTextBox::CENTER : KrTextBox::RIGHT;
    auto* box = new KrTextBox(font, intAttribute(element, "width", 0), intAttribute(element, "height", 0),
                              intAttribute(element, "li", 0), alignment);
    if (element->Attribute("id"))
        box->SetTextMultiLine(TextManager::getInstance()->getText(sceneTextId(textAttribute(element, "id"), step.scene)));
    setTextColor(box, quietByteAttribute(element, "R"), quietByteAttribute(element, "G"),
                 quietByteAttribute(element, "B"), quietByteAttribute(element, "A"));
    box->LoadFromXML(element, step.vault);
    return box;
}

// Editbox: an editable field with a sunken frame on a plate, in a font of the
// game. Without a size it is skipped with an ERROR line, as a Textbox is.
KrImNode* createEditBoxFromXML(LoadStep& step)
{
    const TiXmlElement* element = step.element;
    if (!element->Attribute("width") || !element->Attribute("height")) {
        log_line(ERROR()) << "createKrTextBoxFromXML: Editbox " << textAttribute(element, "name")
                          << " has no width or height in xml file of scene " << sceneName(step.scene)
                          << ", skipped";
        return nullptr;
    }
    const std::string fontName = textAttribute(element, "font");
    KrFontResource* font = getFont(fontName);
    if (!font) {
        log_line(ERROR()) << "createKrTextBoxFromXML: Can't find font resource " << fontName;
        return nullptr;
    }
    auto* field = new XKrTextWidget(intAttribute(element, "capacity", KrTextWidget::DEFAULT_CAPACITY),
                                    intAttribute(element, "width", 0), intAttribute(element, "height", 0),
                                    true, true, true, KrScheme(font));
    field->LoadFromXML(element, step.vault);
    return field;
}

// The picture of the first frame of the sprite's first action, copied into a
// canvas resource of its own, placed where the frame would be.
KrImNode* createCanvasFromXML(LoadStep& step)
{
    const TiXmlElement* element = step.element;
    KrResourceVault* vault = elementVault(element, step.vault, "createCanvasFromXML");
    std::string resourceName = textAttribute(element, "resource");
    if (resourceName.empty()) resourceName = textAttribute(element, "name");
    KrSpriteResource* sprite = vault ? vault->GetSpriteResource(resourceName) : nullptr;
    if (!sprite) {
        log_line(ERROR()) << "createCanvasFromXML: Can't find SpriteResource " << resourceName;
        return nullptr;
    }
    KrAction* action = sprite->Actions().empty() ? nullptr : sprite->Actions().front();
    KrRle* frame = action ? action->GetFrame(0) : nullptr;
    if (!frame) {
        log_line(ERROR()) << "createCanvasFromXML: SpriteResource " << resourceName << " has no frame";
        return nullptr;
    }
    int hotspotX = 0;
    int hotspotY = 0;
    const std::unique_ptr<KrCanvasResource> copy = frame->ToCanvasResource(hotspotX, hotspotY);
    const KrPixelStore& pixels = copy->PixelStore();
    auto* resource = new KrCanvasResource(intAttribute(element, "renderTarget", 0) != 0,
                                          textAttribute(element, "name"), pixels.Width(), pixels.Height());
    KrPixelStore& store = resource->PixelStore();
    if (pixels.Pixels() && store.Pixels())
        std::copy(pixels.Pixels(), pixels.Pixels() + pixels.PixelCount(), store.WritePixels());
    store.SetOffsets(static_cast<float>(-hotspotX), static_cast<float>(-hotspotY));
    auto* canvas = new KrCanvas(resource);
    canvas->LoadFromXML(element, vault);
    canvas->SetSourceFrame(frame);
    return canvas;
}

// Button: the button reads its own children; the scene hears its events.
KrImNode* createButtonFromXML(LoadStep& step)
{
    auto* button = new XButton();
    button->LoadFromXML(step.element, elementVault(step.element, step.vault, "createButtonFromXML"));
    if (step.scene) button->setListener(step.scene);
    return button;
}

// One line per element; the name after the "_" prefix is compared exactly.
// Elements whose classes this game does not have yet are missing here: they
// are logged as unrecognised and skipped.
const ElementEntry kElements[] = {
    {"Include", ElementKind::Include, nullptr},
    {"Repeat", ElementKind::Repeat, nullptr},
    {"Node", ElementKind::Container, makeContainer<KrImNode>},
    {"Brushes", ElementKind::Container, makeContainer<KrImNode>},
    {"DragWidget", ElementKind::Container, makeContainer<DragWidget>},
    {"DragWidgetRot", ElementKind::Container, makeContainer<DragWidgetRot>},
    {"DragWidgetClickRot", ElementKind::Container, makeContainer<DragWidgetClickRot>},
    {"DragWidgetClickRotPipeline", ElementKind::Container, makeContainer<DragWidgetClickRotPipeline>},
    {"DragWidgetCollide", ElementKind::Container, makeContainer<DragWidgetCollide>},
    {"DragWidgetDraw", ElementKind::Container, makeContainer<DragWidgetDraw>},
    {"DragWidgetLocator", ElementKind::Container, makeContainer<DragWidgetLocator>},
    {"ExpressionNode", ElementKind::Container, makeContainer<ExpressionNode>},
    {"ExpressionRayTrace", ElementKind::Container, makeContainer<ExpressionRayTrace>},
    {"ExpressionXFormMatch", ElementKind::Container, makeContainer<ExpressionXFormMatch>},
    {"Polygon", ElementKind::Container, makeContainer<KrPolygon>},
    {"ParticleEffect", ElementKind::Container, makeContainer<ParticleEffect>},
    {"Tooltip", ElementKind::Container, makeContainer<Tooltip>},
    {"SoundEffect", ElementKind::Container, makeContainer<SoundEffect>},
    {"AnimationEffect", ElementKind::Container, makeAnimationEffect},
    {"Sprite", ElementKind::Leaf, createSpriteFromXML},
    {"sprite", ElementKind::Leaf, createSpriteFromXML},
    {"Textbox", ElementKind::Leaf, createTextBoxFromXML},
    {"Editbox", ElementKind::Leaf, createEditBoxFromXML},
    {"Button", ElementKind::Leaf, createButtonFromXML},
    {"Canvas", ElementKind::Leaf, createCanvasFromXML},
    {"Lib", ElementKind::Skipped, nullptr},
    {"Src", ElementKind::Skipped, nullptr},
    {"Dst", ElementKind::Skipped, nullptr},
    {"Handler", ElementKind::Skipped, nullptr},
    {"Solver", ElementKind::Skipped, nullptr},
    {"Bounds", ElementKind::Skipped, nullptr},
    {"Randomizer", ElementKind::Skipped, nullptr},
    {"Target", ElementKind::Skipped, nullptr},
    {"UpNodeContinue", ElementKind::Skipped, nullptr},
};

const ElementEntry* findElement(const std::string& name)
{
    for (const ElementEntry& entry : kElements) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// Hangs node under parent, or, for a sub-node, under prev with its local
// transform changed so that it keeps its placement. False when it could not
// be hung anywhere (the caller deletes it).
bool attachNode(KrImNode* node, KrImNode* parent, KrImNode* prev, bool sub)
{
    if (!sub) {
        addNode(node, parent);
        return true;
    }
    if (!prev) {
        log_line(ERROR()) << "loadNodesFromXML: subNode (_ prefix) used in first child " << node->NodeName()
                          << " of node " << (parent ? parent->NodeName() : std::string());
        return false;
    }
    addNode(node, prev);
    const float parentX = parent ? parent->X(0) : 0.0f;
    const float parentY = parent ? parent->Y(0) : 0.0f;
    const float parentRotZ = parent ? parent->RotZ(0) : 0.0f;
    const float parentScaleX = parent ? parent->ScaleX(0) : 1.0f;
    const float parentScaleY = parent ? parent->ScaleY(0) : 1.0f;
    node->SetPos(parentX + node->X(0) - prev->X(0), parentY + node->Y(0) - prev->Y(0), KR_ALL_WINDOWS);
    node->SetRotZ(node->RotZ(0) + parentRotZ - prev->RotZ(0), KR_ALL_WINDOWS);
    // Under a previous sibling of zero scale the node is invisible whatever
    // its own scale, so it keeps it rather than becoming infinite.
    const float scaleX = prev->ScaleX(0) != 0.0f ? node->ScaleX(0) * parentScaleX / prev->ScaleX(0) : node->ScaleX(0);
    const float scaleY = prev->ScaleY(0) != 0.0f ? node->ScaleY(0) * parentScaleY / prev->ScaleY(0) : node->ScaleY(0);
    node->SetScale(scaleX, scaleY, KR_ALL_WINDOWS);
    return true;
}

// The node file's directory: the part of the document's file name before
// the last '/' or '\', "." when it has neither.
std::string documentFolder(const TiXmlElement* element)
{
    const TiXmlDocument* document = element->GetDocument();
    const std::string file = document && document->Value() ? document->Value() : "";
    const std::string::size_type slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// One spelling per file, so that a cycle through different paths to the
// same file is seen.
std::string canonicalPath(const std::string& path)
{
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string canonical(real);
    std::free(real);
    return canonical;
}

bool fileIsBeingExpanded(const std::string& canonical, const TiXmlElement* fileRoot)
{
    const std::vector<std::string>& files = expansion().files;
    if (std::find(files.begin(), files.end(), canonical) != files.end()) return true;
    const TiXmlDocument* top = fileRoot ? fileRoot->GetDocument() : nullptr;
    return top && top->Value() && *top->Value() && canonicalPath(platform::resolveDataPath(top->Value())) == canonical;
}

void logMissingSceneFile(const std::string& path, const Scene* scene)
{
    log_line(ERROR()) << "Can't find file " << path << " while loading scene " << sceneName(scene);
}

const TiXmlElement* findElementByName(const TiXmlNode* node, const std::string& name)
{
    for (const TiXmlElement* child = node->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* childName = child->Attribute("name");
        if (childName && name == childName) return child;
    }
    for (const TiXmlElement* child = node->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (const TiXmlElement* found = findElementByName(child, name)) return found;
    }
    return nullptr;
}

// Include file: the file's nodes go straight into parent. Sets last to the
// last node created; false when nothing was loaded.
bool includeFile(Scene* scene, KrImNode* parent, const TiXmlElement* fileRoot, const TiXmlElement* include,
                 KrResourceVault* vault, KrImNode*& last)
{
    const std::string path = documentFolder(include) + "/" + textAttribute(include, "file");
    const std::string resolved = platform::resolveDataPath(path);
    const std::string canonical = canonicalPath(resolved);
    if (expansion().files.size() >= kMaxIncludeDepth || fileIsBeingExpanded(canonical, fileRoot)) {
        log_line(ERROR()) << "loadNodesFromXML: Include of " << path << " in xml file of scene "
                          << sceneName(scene) << " includes itself, skipped";
        return false;
    }
    TiXmlDocument document;
    if (!tarnsel::loadXmlFile(document, resolved)) {
        logSceneXmlError(path, scene, &document);
        return false;
    }
    const FileExpansion guard(canonical);
    last = loadNodesFromXML(scene, parent, fileRoot, document.RootElement(), vault);
    return true;
}

// Include node: a copy of the named element of the top-level file, loaded
// into container; its node moves to the place of the Include. Returns that
// node, null when none was made.
KrImNode* includeCopy(Scene* scene, KrImNode* parent, const TiXmlElement* fileRoot, const TiXmlElement* include,
                      KrResourceVault* vault, KrImNode* container, KrImNode* prev, bool sub)
{
    const std::string name = textAttribute(include, "node");
    const TiXmlDocument* top = fileRoot ? fileRoot->GetDocument() : nullptr;
    const TiXmlElement* source = top ? findElementByName(top, name) : nullptr;
    if (!source) {
        log_line(ERROR()) << "loadNodesFromXML: Include can't find node '" << name << "' in xml file of scene "
                          << sceneName(scene);
        return nullptr;
    }
    const std::vector<const TiXmlElement*>& copying = expansion().copiedElements;
    if (std::find(copying.begin(), copying.end(), source) != copying.end()) {
        log_line(ERROR()) << "loadNodesFromXML: Include of node '" << name << "' inside itself in xml file of scene "
                          << sceneName(scene) << ", skipped";
        return nullptr;
    }

    // The copy lives in a document named like the top-level file, so that
    // Include file inside it resolves against that file's folder.
    TiXmlDocument holder(top->Value());
    TiXmlNode* tmp = holder.InsertEndChild(TiXmlElement("tmp"));
    tmp->InsertEndChild(*source);
    {
        const CopyExpansion guard(source);
        loadNodesFromXML(scene, container, fileRoot, tmp->ToElement(), vault);
    }

    KrImNode* node = container->FirstChild();
    if (!node) {
        log_line(ERROR()) << "loadNodesFromXML: Include of node '" << name
                          << "' made no node in xml file of scene " << sceneName(scene);
        return nullptr;
    }
    removeNode(node);
    if (!attachNode(node, parent, prev, sub)) {
        deleteNode(node);
        return nullptr;
    }
    if (intAttribute(include, "byBound", 0) != 0)
        node->MoveBy(container->X(0), container->Y(0));
    else
        node->SetPos(container->X(0), container->Y(0), KR_ALL_WINDOWS);
    if (!container->NodeName().empty() && container->NodeName() != "Include") node->SetNodeName(container->NodeName());
    return node;
}

void loadInclude(Scene* scene, KrImNode* parent, const TiXmlElement* fileRoot, const TiXmlElement* include,
                 KrResourceVault* vault, KrImNode* prev, bool sub, KrImNode*& last)
{
    auto* container = new KrImNode();
    container->LoadFromXML(include, vault);
    // Without a name of its own, "_Include" too is only an Include.
    if (!include->Attribute("name")) container->SetNodeName("Include");
    if (include->Attribute("file")) includeFile(scene, parent, fileRoot, include, vault, last);
    if (include->Attribute("node")) {
        if (KrImNode* node = includeCopy(scene, parent, fileRoot, include, vault, container, prev, sub)) last = node;
    }
    deleteNode(container);
}

void loadRepeat(Scene* scene, KrImNode* parent, const TiXmlElement* fileRoot, const TiXmlElement* repeat,
                KrResourceVault* vault)
{
    long times = intAttribute(repeat, "times", 0);
    if (times <= 0) return;
    const long allowed = std::max(1L, kMaxRepeatedCopies / expansion().repeatFactor);
    if (times > allowed) {
        log_line(WARNING()) << "loadNodesFromXML: Repeat times " << times << " in xml file of scene "
                            << sceneName(scene) << " capped at " << allowed;
        times = allowed;
    }
    const RepeatExpansion guard(times);
    for (long i = 0; i < times; ++i) loadNodesFromXML(scene, parent, fileRoot, repeat, vault);
}

// A container or a leaf: made, loaded and hung up. Null when making it failed.
KrImNode* loadNode(const ElementEntry& entry, Scene* scene, KrImNode* parent, const TiXmlElement* fileRoot,
                   const TiXmlElement* element, KrResourceVault* vault, KrImNode* prev, bool sub)
{
    LoadStep step{scene, parent, element, vault};
    if (entry.kind == ElementKind::Container) step.vault = elementVault(element, vault, nullptr);
    KrImNode* node = entry.make(step);
    if (!node) return nullptr;
    if (entry.kind == ElementKind::Container) {
        node->LoadFromXML(element, step.vault);
        loadNodesFromXML(scene, node, fileRoot, element, step.vault);
    }
    if (!attachNode(node, step.attachTo, prev, sub)) {
        deleteNode(node);
        return nullptr;
    }
    return node;
}

}  // namespace

KrImNode* createSceneSprite(const TiXmlElement* element, KrResourceVault* vault)
{
    if (!element) return nullptr;
    LoadStep step{nullptr, nullptr, element, vault};
    return createSpriteFromXML(step);
}

KrImNode* loadNodesFromXML(Scene* scene, KrImNode* parent, const TiXmlElement* fileRoot,
                           const TiXmlElement* element, KrResourceVault* vault)
{
    if (scene && parent) parent->SetListener(scene);
    if (!element) return nullptr;

    KrImNode* prev = nullptr;
    KrImNode* last = nullptr;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string name = child->Value();
        const bool sub = !name.empty() && name[0] == '_';
        if (sub) name.erase(0, 1);

        const ElementEntry* entry = findElement(name);
        if (entry && entry->kind == ElementKind::Include && !scene) entry = nullptr;
        if (!entry) {
            log_line(ERROR()) << "loadNodesFromXML: unrecognized element '" << name << "' in xml file of scene "
                              << sceneName(scene);
        } else if (entry->kind == ElementKind::Include) {
            loadInclude(scene, parent, fileRoot, child, vault, prev, sub, last);
        } else if (entry->kind == ElementKind::Repeat) {
            loadRepeat(scene, parent, fileRoot, child, vault);
        } else if (entry->kind != ElementKind::Skipped) {
            last = loadNode(*entry, scene, parent, fileRoot, child, vault, prev, sub);
        }

        if (sub && !(entry && entry->kind == ElementKind::Container)) {
            log_line(ERROR()) << "loadNodesFromXML: subNodes (_ prefix) not supported for '" << name
                              << "' nodes in xml file of scene " << sceneName(scene);
        }
        if (!sub) prev = last;
    }
    return last;
}

TiXmlElement* saveNodesToXML(Scene* scene, KrImNode* node)
{
    auto* element = new TiXmlElement("Node");
    if (!node) return element;
    node->SaveToXML(element);
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
        element->LinkEndChild(saveNodesToXML(scene, child));
    return element;
}

std::string dumpFileName(const std::string& sceneName)
{
    std::string base = sceneName.substr(0, kMaxDumpBaseName);
    for (char& c : base) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        if (!safe) c = '_';
    }
    if (base.empty() || base[0] == '.') base.insert(0, "_");
    return base + ".xml";
}

bool dumpSceneNodes(const std::string& folder, const std::string& sceneName, KrImNode* root)
{
    if (folder.empty() || !root || !getConfigBool("WriteLogs", CONFIG_FILE, false)) return false;

    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    document.LinkEndChild(saveNodesToXML(nullptr, root));
    TiXmlPrinter printer;
    document.Accept(&printer);

    std::string path = folder;
    if (path.back() != '/') path += '/';
    path += dumpFileName(sceneName);
    // The temporary folder is shared: a link planted at the dump's name must
    // not make the game overwrite the file it points to, and a FIFO must not
    // hang it.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        log_line(ERROR()) << "Can't write the scene dump " << path << ": " << std::strerror(errno);
        return false;
    }
    struct stat info;
    bool written = false;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        log_line(ERROR()) << "Can't write the scene dump " << path << ": not a regular file";
    } else if (ftruncate(descriptor, 0) != 0 || !platform::writeAll(descriptor, printer.Str())) {
        log_line(ERROR()) << "Can't write the scene dump " << path << ": " << std::strerror(errno);
    } else {
        written = true;
    }
    if (::close(descriptor) != 0 && written) {
        log_line(ERROR()) << "Can't write the scene dump " << path << ": " << std::strerror(errno);
        written = false;
    }
    return written;
}

void logSceneXmlError(const std::string& path, Scene* scene, const TiXmlDocument* document)
{
    const std::string refusal = document ? tarnsel::xmlRefusal(*document) : std::string();
    if (!refusal.empty()) {
        log_line(ERROR()) << "File " << path << " " << refusal << ", not read while loading scene "
                          << sceneName(scene);
        return;
    }
    if (document && document->ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE) {
        logMissingSceneFile(path, scene);
        return;
    }
    log_line(ERROR()) << "Reading XML file error: '" << (document ? document->ErrorDesc() : "") << "' '" << path
                      << "' row = " << (document ? document->ErrorRow() : 0)
                      << " col = " << (document ? document->ErrorCol() : 0);
}

void logXmlLoadError(const std::string& path, const TiXmlDocument* document)
{
    const std::string refusal = document ? tarnsel::xmlRefusal(*document) : std::string();
    if (!refusal.empty()) {
        log_line(WARNING()) << "File " << path << " " << refusal << ", not read.";
        return;
    }
    if (document && document->ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE) {
        log_line(WARNING()) << "Can't find file " << path << " to loading.";
        return;
    }
    logSceneXmlError(path, nullptr, document);
}
