// The interactive page's template (export/html_page_template.html), built into the program: its
// markup, style and script, with the markers where HtmlPage puts a site's title, charts and data.
#ifndef KORUMBA_EXPORT_HTML_PAGE_ASSET_H_
#define KORUMBA_EXPORT_HTML_PAGE_ASSET_H_

#include <string_view>

namespace korumba {

// Returns the template's text, as the file held it when the program was built.
std::string_view HtmlPageAsset();

}  // namespace korumba

#endif  // KORUMBA_EXPORT_HTML_PAGE_ASSET_H_
