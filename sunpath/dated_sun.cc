#include "sunpath/dated_sun.h"

#include "sunpath/site.h"
#include "sunpath/sun_course.h"

namespace korumba {

SunAtHour SunOnDate(float latitudeDegrees, YearDate date) {
  const SunCourse course(latitudeDegrees, TableDayNumberOfSite(SiteDayNumberOf(date)));
  return [course](double hour) { return course.At(hour); };
}

}  // namespace korumba
