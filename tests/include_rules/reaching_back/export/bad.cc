// Export making a system call itself.
#include <unistd.h>
