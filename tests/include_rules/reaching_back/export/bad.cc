// Export making a system call itself, and working out a zone's offset.
#include <unistd.h>

#include <ctime>

int LocalHour(std::time_t moment) {
  std::tm local;
  localtime_r(&moment, &local);
  return local.tm_hour;
}
