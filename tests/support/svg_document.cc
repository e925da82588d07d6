/*
 * Feeds the whole text to expat, whose callbacks fill one SvgDocument passed as user data. Its
 * open stack holds the indices of the elements not yet closed; the top one is the parent of a new
 * element and receives the text.
 */
#include "tests/support/svg_document.h"

#include <expat.h>

#include <memory>

namespace korumba {

SvgDocument ReadSvg(const std::string& svg) {
  SvgDocument document;
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                 XML_ParserFree);
  XML_SetUserData(parser.get(), &document);
  XML_SetElementHandler(
      parser.get(),
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* d = static_cast<SvgDocument*>(data);
        Element element{name, {}, "", d->open.empty() ? -1 : d->open.back()};
        for (int i = 0; attributes[i]; i += 2)
          element.attributes[attributes[i]] = attributes[i + 1];
        // The size before push_back is the new element's own index; an index stays valid when the
        // vector grows.
        d->open.push_back(static_cast<int>(d->elements.size()));
        d->elements.push_back(element);
      },
      [](void* data, const XML_Char*) { static_cast<SvgDocument*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
    auto* d = static_cast<SvgDocument*>(data);
    // expat may deliver one text in several calls, so each piece is appended.
    if (!d->open.empty()) d->elements[d->open.back()].text.append(text, length);
  });
  if (XML_Parse(parser.get(), svg.data(), static_cast<int>(svg.size()), 1) != XML_STATUS_OK) {
    document.error = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                     std::to_string(XML_GetCurrentLineNumber(parser.get()));
  }
  return document;
}

}  // namespace korumba
