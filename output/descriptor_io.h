// Whole writes and reads on a file descriptor, through the interruptions and short counts that
// write and read may give.
#ifndef KORUMBA_OUTPUT_DESCRIPTOR_IO_H_
#define KORUMBA_OUTPUT_DESCRIPTOR_IO_H_

#include <string>
#include <string_view>

namespace korumba {

// Writes all of bytes to fd, again after EINTR: 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// Reads fd to its end, again after EINTR, appending what it reads to into: 0, or the errno of the
// read that failed.
int ReadAll(int fd, std::string& into);

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_DESCRIPTOR_IO_H_
