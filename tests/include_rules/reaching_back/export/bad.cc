// Export making a system call itself, and working out a zone's offset.
#include <cctz/time_zone.h>
#include <unistd.h>
