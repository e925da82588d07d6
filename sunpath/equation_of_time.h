// The equation of time: how far the sun's own time runs ahead of the mean time that clocks keep,
// through the year.
#ifndef KORUMBA_SUNPATH_EQUATION_OF_TIME_H_
#define KORUMBA_SUNPATH_EQUATION_OF_TIME_H_

namespace korumba {

// The equation of time in minutes, true solar time less mean solar time, on dayNumber of a
// year of 365 days (1 is 1 January, fractions in between): Spencer's Fourier series, the one
// that goes with Cooper's declination, within about half a minute of the astronomical value.
// About -14.2 in mid February and +16.4 in early November. Any day number is taken as it
// stands: the series has a period of 365 days.
double EquationOfTimeMinutes(double dayNumber);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_EQUATION_OF_TIME_H_
