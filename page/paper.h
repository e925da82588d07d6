// The sheets a printed chart is laid out for, in landscape.
#ifndef KORUMBA_PAGE_PAPER_H_
#define KORUMBA_PAGE_PAPER_H_

namespace korumba {

enum class Paper { a4, letter };

// A page in PostScript points (1/72 inch), landscape: wider than high.
struct PageSize {
  double width;
  double height;
};

// A4 is 297 by 210 mm, letter 11 by 8.5 inches.
PageSize PageSizeOf(Paper paper);

}  // namespace korumba

#endif  // KORUMBA_PAGE_PAPER_H_
