// The sun's course on one day, from the table's formulas in double precision: for anything that
// needs the sun's position at any moment, to far better than the table's quarter hours and
// singles (the hours of sun read to the minute, the hour lines of the clock).
#ifndef KORUMBA_SUNPATH_SUN_COURSE_H_
#define KORUMBA_SUNPATH_SUN_COURSE_H_

namespace korumba {

// The sun at one moment, in degrees.
struct SkyPoint {
  double altitude;  // -90 to 90, below 0 under the horizon
  double bearing;   // the compass bearing at the site, 0 up to but not including 360
};

// The table's formulas without its singles and their roundings (Cooper's declination, the hour
// angle, the altitude from its sine, the azimuth from its cosine), with the exact arc sine and
// arc cosine in place of the 0.999 limits, which only keep the singles' square roots away from
// zero.
class SunCourse {
 public:
  // The day whose declination the table's formulas give for tableDayNumber (any number: the
  // formula is periodic), at latitudeDegrees (-90 to 90, typed positive for the south).
  SunCourse(float latitudeDegrees, double tableDayNumber);

  // Where the sun stands at hour, in true solar hours from 0 to 24; before 12 it is on the
  // morning side. Does not fault.
  SkyPoint At(double hour) const;

 private:
  double sinLatitude_;
  double cosLatitude_;
  double sinDeclination_;
  double cosDeclination_;
};

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SUN_COURSE_H_
