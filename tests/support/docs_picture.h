// The pictures of the README, in docs/, kept as the program draws them: a test compares them, and
// rewrites them after an intended change to the drawing.
#ifndef KORUMBA_TESTS_SUPPORT_DOCS_PICTURE_H_
#define KORUMBA_TESTS_SUPPORT_DOCS_PICTURE_H_

#include <string>

namespace korumba {

// The README's pictures of the labelled charts have a pixel and a half to a point.
constexpr double docsPixelsPerPoint = 1.5;

// Expects the file docs/name of the sources to hold bytes, a test failure when it does not. With
// KORUMBA_UPDATE_GOLDEN=1 in the environment it writes bytes there instead; look at the picture
// before committing it.
void ExpectDocsPicture(const std::string& name, const std::string& bytes);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_DOCS_PICTURE_H_
