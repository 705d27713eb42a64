#pragma once

#include <string>

class KrImNode;
class KrResourceVault;
class Scene;
class TiXmlDocument;
class TiXmlElement;

// Builds engine nodes from the elements of a scene's node file (and of the
// effect lists of hidden-object states, which have no scene), and writes a
// loaded tree back out as XML for inspection.
//
// Every child element of element becomes a node of the class its name
// names, reads its attributes and is hung under parent; containers get
// their own children first. A leading "_" hangs a node under its previous
// sibling instead, keeping its placement. "Include" brings in another file
// (relative to the including file's folder) or a copy of a named element of
// the top-level file; "Repeat" loads its children several times. Faults in
// the file are logged and the element skipped; loading goes on.
//
// fileRoot is the root element of the top-level file, whose document
// "Include node" searches. Returns the last node created at this level (null
// when none).
KrImNode* loadNodesFromXML(Scene* scene, KrImNode* parent, const TiXmlElement* fileRoot,
                           const TiXmlElement* element, KrResourceVault* vault);

// A sprite made from a Sprite element as the loader makes it (resource,
// vault, nonOrtho, node attributes), not attached anywhere; null after an
// ERROR line when its resource is missing.
KrImNode* createSceneSprite(const TiXmlElement* element, KrResourceVault* vault);

// A new "Node" element with node's attributes and, nested, those of its
// subtree; the caller owns it.
TiXmlElement* saveNodesToXML(Scene* scene, KrImNode* node);

// Writes the dump of the tree below root into folder as the file that
// dumpFileName names, when the configuration's WriteLogs is on and folder is
// not empty. The file is replaced; a link or anything but a regular file in
// its place is refused with an ERROR line. True when the dump was written.
bool dumpSceneNodes(const std::string& folder, const std::string& sceneName, KrImNode* root);
// sceneName + ".xml" made safe as one file name in a shared folder: only
// letters, digits, '-', '_' and '.' (any other byte becomes '_'), no leading
// '.', never empty, and not longer than a file name may be.
std::string dumpFileName(const std::string& sceneName);

// The error reports for an XML document that failed to load: a scene's node
// file (ERROR lines), and any other file such as the scene list (a missing
// file is only a WARNING).
void logSceneXmlError(const std::string& path, Scene* scene, const TiXmlDocument* document);
void logXmlLoadError(const std::string& path, const TiXmlDocument* document);
