// The periodic terms of the solar position: the Earth's heliocentric longitude, latitude and
// radius vector (the truncated VSOP87 series of Reda and Andreas's Solar Position Algorithm,
// as its paper tabulates them) and the nutation in longitude and obliquity (the IAU 1980
// series of 63 terms, as the same paper gives it).
#ifndef KORUMBA_SUNPATH_SOLAR_TERMS_H_
#define KORUMBA_SUNPATH_SOLAR_TERMS_H_

#include <span>

namespace korumba {

// One term A cos(B + C t) of a series in the Julian millennia t from 2000: A in units of 1e-8
// radian (or of 1e-8 astronomical unit for the radius), B in radians, C in radians a millennium.
struct PeriodicTerm {
  double amplitude;
  double phase;
  double frequency;
};

// One term of the nutation: the multiples of the five fundamental arguments (the Moon's
// elongation, the Sun's and the Moon's mean anomalies, the Moon's argument of latitude and its
// ascending node) in its argument, and the coefficients (a + b T) of its sine in longitude and
// (c + d T) of its cosine in obliquity, in units of 0.0001 arc second, T in Julian centuries.
struct NutationTerm {
  int multiples[5];
  double longitudeSine;
  double longitudeSineRate;
  double obliquityCosine;
  double obliquityCosineRate;
};

// The series of a coordinate, one a power of t: the coordinate is the sum over the powers k of
// t^k times the sum of the terms of series k.
using PeriodicSeries = std::span<const std::span<const PeriodicTerm>>;

// The Earth's heliocentric ecliptic longitude (six series), latitude (two) and radius vector
// (five). They do not fail.
PeriodicSeries EarthLongitudeSeries();
PeriodicSeries EarthLatitudeSeries();
PeriodicSeries EarthRadiusSeries();

// The 63 terms of the nutation. Does not fail.
std::span<const NutationTerm> NutationTerms();

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SOLAR_TERMS_H_
