/* The floor of an export: a static C program that does nothing but start, write three files of
 * the sizes given into a folder that exists, each whole (a hidden temporary name, then a
 * rename), and end. No process that writes the same files can take much less time.
 *
 *   korumba_floor FOLDER SIZE SIZE SIZE
 *
 * Writes FOLDER/floor-1, floor-2 and floor-3, of zero bytes each. Exit status 1 on any failure. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

enum { fileCount = 3, largestFile = 1 << 20 };

static char zeros[largestFile];

static int WriteWhole(const char* folder, int number, long size) {
  char temporary[4096];
  char final[4096];
  snprintf(temporary, sizeof temporary, "%s/.floor-%d.%ld", folder, number, (long)getpid());
  snprintf(final, sizeof final, "%s/floor-%d", folder, number);
  const int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return 0;
  const int written = write(fd, zeros, (size_t)size) == size;
  return close(fd) == 0 && written && rename(temporary, final) == 0;
}

int main(int argc, char** argv) {
  if (argc != 2 + fileCount) {
    fprintf(stderr, "usage: %s FOLDER SIZE SIZE SIZE\n", argv[0]);
    return 2;
  }
  for (int number = 1; number <= fileCount; ++number) {
    const long size = atol(argv[1 + number]);
    if (size < 0 || size > largestFile || !WriteWhole(argv[1], number, size)) return 1;
  }
  return 0;
}
