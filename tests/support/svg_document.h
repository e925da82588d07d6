// An SVG file read back as the tests see it, through expat and independently of the program,
// which wrote it: its elements in document order with their attributes, text and parent.
#ifndef KORUMBA_TESTS_SUPPORT_SVG_DOCUMENT_H_
#define KORUMBA_TESTS_SUPPORT_SVG_DOCUMENT_H_

#include <map>
#include <string>
#include <vector>

namespace korumba {

// An element of an SVG document as expat reads it.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  int parent;  // the index of the enclosing element, -1 for the root

  std::string Attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
  }
  bool Has(const std::string& key) const { return attributes.count(key) == 1; }
};

// A document's elements in document order, or expat's error where it is not well-formed XML.
struct SvgDocument {
  std::vector<Element> elements;
  std::vector<int> open;
  std::string error;

  std::vector<const Element*> Named(const std::string& name) const {
    std::vector<const Element*> found;
    for (const Element& element : elements) {
      if (element.name == name) found.push_back(&element);
    }
    return found;
  }
  const Element& ParentOf(const Element& element) const { return elements.at(element.parent); }
  // The clip-path references of the groups round element, the outermost first.
  std::vector<std::string> ClipsRound(const Element& element) const {
    std::vector<std::string> clips;
    for (int at = element.parent; at >= 0; at = elements[at].parent) {
      if (elements[at].Has("clip-path"))
        clips.insert(clips.begin(), elements[at].Attribute("clip-path"));
    }
    return clips;
  }
};

// Reads svg; its error says why when it is not well-formed XML.
SvgDocument ReadSvg(const std::string& svg);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_SVG_DOCUMENT_H_
