// The zlib stream (deflate in a zlib wrapper) that a PNG holds its rows in, written here for the
// program's own images: two colours, long runs of one byte, and rows that repeat the row above.
// Each position is matched against the byte just before it (a run) and the byte one row above
// (a repeated row, as PNG's Up filter would find it), and the whole goes out in one block of
// deflate's fixed Huffman codes: no hash chains and no trees to build, which is where a general
// compressor spends its time on such an image.
#ifndef KORUMBA_IMAGE_DEFLATE_H_
#define KORUMBA_IMAGE_DEFLATE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace korumba {

// data as a zlib stream, with matches one byte back and rowLength bytes back. A rowLength of 0,
// or beyond deflate's window of 32,768 bytes, finds runs alone. Throws std::bad_alloc when
// memory runs out.
std::string CompressRows(std::string_view data, std::size_t rowLength);

}  // namespace korumba

#endif  // KORUMBA_IMAGE_DEFLATE_H_
