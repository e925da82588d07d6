#!/usr/bin/python3
"""Checks the program's almanaque.csv and posiciones.csv against PyEphem, an ephemeris of its
own (libastro's VSOP87 and its own refraction, sidereal time and ΔT).

For each site and year it runs the program, then asks PyEphem for the sunrise, transit and sunset
on each date of the site's calendar (Python's zoneinfo, on the same tzdata): the moments with the
sun's centre seen from the site 50' under the horizon (the upper edge under the standard
refraction of 34'), each on the local date on which it happens; the day's length from the sunrise
before the transit to the sunset after it; midnight sun and polar night as PyEphem's AlwaysUp and
NeverUp at the transit. The program writes moments rounded to the minute: each must lie within
half a minute of PyEphem's, plus a few seconds for the two ephemerides; within 3 minutes on the
days next to a change of polar day or night and for moments after midnight of a polar summer;
the day's length within 0.01 h of PyEphem's, plus its rounding to 2 decimals. Positions every
quarter hour, with the sun 5° to 85° high, within 0.01° (altitude, and azimuth times the cosine
of the altitude), plus their rounding to 3 decimals.

Usage: check_against_ephem.py KORUMBA [--all-zones]. With --all-zones, every zone of the
database's zone1970.tab, at its own coordinates, for the current year, on every twelfth date.
Prints each disagreement and exits with 1 if there is any.
"""

import csv
import datetime
import math
import os
import subprocess
import sys
import tempfile
import zoneinfo

import ephem

UTC = datetime.timezone.utc
SLACK_MINUTES = 0.5 + 3 / 60
POLAR_SLACK_MINUTES = 3
DAY_LENGTH_SLACK = 0.01 + 0.005
POSITION_SLACK = 0.01 + 0.0005

# name, latitude (north positive), longitude (east positive), zone, years
SITES = [
    ("Buenos Aires", -34.6037, -58.3816, "America/Argentina/Buenos_Aires", [1900, 2026, 2200]),
    ("Nairobi", -1.2921, 36.8219, "Africa/Nairobi", [2026]),
    ("Santiago", -33.4489, -70.6693, "America/Santiago", [2026]),
    ("Madrid", 40.4168, -3.7038, "Europe/Madrid", [1900, 2026, 2200]),
    ("London", 51.5074, -0.1278, "Europe/London", [2026]),
    ("Fairbanks", 64.8378, -147.7164, "America/Anchorage", [2026]),
    ("Longyearbyen", 78.2232, 15.6267, "Arctic/Longyearbyen", [1900, 2026, 2200]),
    ("McMurdo", -77.8419, 166.6863, "Antarctica/McMurdo", [2026]),
    ("Apia", -13.8333, -171.7667, "Pacific/Apia", [2011]),
    ("Chatham", -43.95, -176.55, "Pacific/Chatham", [2026]),
    ("Kiritimati", 1.87, -157.4, "Pacific/Kiritimati", [2026]),
    ("Suva", -18.14, 178.44, "Pacific/Fiji", [2026]),
]
POSITION_SITES = [("Madrid", 2026), ("Longyearbyen", 2026), ("Nairobi", 2026)]

problems = []


def run_program(korumba, latitude, longitude, zone, year, formats):
    folder = tempfile.mkdtemp()
    # The program takes latitudes positive for the south.
    subprocess.run([korumba, "--latitude", repr(-latitude), "--longitude", repr(longitude),
                    "--zone", zone, "--year", str(year), "--format", formats, "--output",
                    folder], check=True)
    return folder


def read_rows(path):
    with open(path, newline="") as file:
        return list(csv.DictReader(file))


def local_dates(zone, year):
    """The dates that the zone's clock shows during the year, from its offset every hour."""
    dates = set()
    start = datetime.datetime(year - 1, 12, 30, tzinfo=UTC)
    for hour in range(0, 24 * 370):
        date = (start + datetime.timedelta(hours=hour)).astimezone(zone).date()
        if date.year == year:
            dates.add(date)
    return dates


def local_midnight(zone, date):
    return datetime.datetime(date.year, date.month, date.day, tzinfo=zone).astimezone(UTC)


def observer(latitude, longitude):
    site = ephem.Observer()
    site.lat, site.lon = str(latitude), str(longitude)
    site.elevation = 0
    site.pressure = 0
    site.horizon = "-0:50"
    return site


def ephem_moment(function, site, start):
    site.date = ephem.Date(start)
    try:
        return function(ephem.Sun(), use_center=True).datetime().replace(tzinfo=UTC)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None


def ephem_day(site, zone, date):
    """PyEphem's moments of the local date, and the day's length and state at its transit."""
    start, end = local_midnight(zone, date), local_midnight(zone, date + datetime.timedelta(1))
    rise = ephem_moment(site.next_rising, site, start)
    set_ = ephem_moment(site.previous_setting, site, end)
    site.date = ephem.Date(start)
    transit = site.next_transit(ephem.Sun()).datetime().replace(tzinfo=UTC)
    day_rise = ephem_moment(site.previous_rising, site, transit)
    day_set = ephem_moment(site.next_setting, site, transit)
    site.date = ephem.Date(transit)
    if day_rise and day_set and (day_set - day_rise).total_seconds() < 86400:
        length = (day_set - day_rise).total_seconds() / 3600
    else:
        length = hours_up(site, transit)
    inside = lambda moment: moment if moment and start <= moment < end else None
    return {"sunrise": inside(rise), "solar_noon": inside(transit), "sunset": inside(set_),
            "length": length}


def hours_up(site, transit):
    """The hours with the sun's centre above the horizon from half a day before transit to half
    a day after, each crossing found by halving: PyEphem's rising and setting give up on a day
    when the sun is circumpolar at the moment they start from, though it sets later that day."""
    def up(moment):
        site.date = ephem.Date(moment)
        return ephem.Sun(site).alt > site.horizon
    step = datetime.timedelta(minutes=2)
    start = transit - datetime.timedelta(hours=12)
    seen, begin, hours = up(start), start, 0.0
    for index in range(720):
        before, after = start + index * step, start + (index + 1) * step
        if up(after) == seen:
            continue
        for _ in range(12):
            middle = before + (after - before) / 2
            if up(middle) == seen:
                before = middle
            else:
                after = middle
        if seen:
            hours += (after - begin).total_seconds() / 3600
        begin, seen = after, not seen
    if seen:
        hours += (start + 720 * step - begin).total_seconds() / 3600
    return hours


def minutes_of_day(moment, zone):
    local = moment.astimezone(zone)
    return local.hour * 60 + local.minute + local.second / 60 + local.microsecond / 6e7


def program_minutes(text):
    return int(text[:2]) * 60 + int(text[3:]) if text else None


def check_almanac(korumba, name, latitude, longitude, zone_name, year, step):
    zone = zoneinfo.ZoneInfo(zone_name)
    folder = run_program(korumba, latitude, longitude, zone_name, year, "almanaque")
    rows = read_rows(os.path.join(folder, "almanaque.csv"))
    label = f"{name} {year}"
    dates = sorted(local_dates(zone, year))
    if [row["date"] for row in rows] != [d.isoformat() for d in dates]:
        problems.append(f"{label}: the dates are not those of the zone's calendar")
        return
    site = observer(latitude, longitude)
    days = {}
    wanted = set(range(0, len(dates), step))
    for index in sorted(wanted | {i + k for i in wanted for k in (-2, -1, 1, 2)}):
        if 0 <= index < len(dates):
            days[index] = ephem_day(site, zone, dates[index])
    for index in sorted(wanted):
        row, expected = rows[index], days[index]
        near = [days[i] for i in range(index - 2, index + 3) if i in days]
        polar = any(d["length"] in (0.0, 24.0) or not d["sunrise"] or not d["sunset"]
                    for d in near)
        for column in ("sunrise", "solar_noon", "sunset"):
            moment, written = expected[column], program_minutes(row[column])
            if moment is None or written is None:
                if (moment is None) != (written is None) and not polar:
                    problems.append(f"{label} {row['date']} {column}: {row[column]!r} against "
                                    f"{moment}")
                continue
            exact = minutes_of_day(moment, zone)
            difference = abs((written - exact + 720) % 1440 - 720)
            slack = POLAR_SLACK_MINUTES if polar and column != "solar_noon" else SLACK_MINUTES
            if difference > slack:
                problems.append(f"{label} {row['date']} {column}: {row[column]} against "
                                f"{moment.astimezone(zone).time()} ({difference:.2f} min)")
        length = float(row["day_length_h"])
        if expected["length"] in (0.0, 24.0) or length in (0.0, 24.0):
            if length != expected["length"] and not (polar and abs(length - expected["length"])
                                                     < 3 * 2 / 60 + DAY_LENGTH_SLACK):
                problems.append(f"{label} {row['date']} day length {length} against "
                                f"{expected['length']:.4f}")
        elif abs(length - expected["length"]) > (3 * 2 / 60 if polar else DAY_LENGTH_SLACK):
            problems.append(f"{label} {row['date']} day length {length} against "
                            f"{expected['length']:.4f}")


def check_positions(korumba, name, latitude, longitude, zone_name, year):
    folder = run_program(korumba, latitude, longitude, zone_name, year, "posiciones")
    rows = read_rows(os.path.join(folder, "posiciones.csv"))
    zone = zoneinfo.ZoneInfo(zone_name)
    site = ephem.Observer()
    site.lat, site.lon = str(latitude), str(longitude)
    site.elevation, site.pressure, site.temp = 0, 1010, 10
    first = datetime.datetime(year, 1, 1, tzinfo=zone).astimezone(UTC)
    if rows[0]["utc"] != first.strftime("%Y-%m-%dT%H:%MZ"):
        problems.append(f"{name} {year} positions: the first row is {rows[0]['utc']}")
    for row in rows[::37]:
        moment = datetime.datetime.strptime(row["utc"], "%Y-%m-%dT%H:%MZ").replace(tzinfo=UTC)
        local = moment.astimezone(zone)
        if (row["date"], row["time"]) != (local.date().isoformat(), local.strftime("%H:%M")):
            problems.append(f"{name} {row['utc']}: {row['date']} {row['time']} against {local}")
        site.date = ephem.Date(moment)
        sun = ephem.Sun(site)
        altitude, azimuth = math.degrees(sun.alt), math.degrees(sun.az)
        if not 5 <= altitude <= 85:
            continue
        written_altitude, written_azimuth = float(row["altitude_deg"]), float(row["azimuth_deg"])
        azimuth_error = abs((written_azimuth - azimuth + 180) % 360 - 180)
        if (abs(written_altitude - altitude) > POSITION_SLACK or
                azimuth_error * math.cos(math.radians(altitude)) > POSITION_SLACK):
            problems.append(f"{name} {row['utc']}: {written_altitude} {written_azimuth} against "
                            f"{altitude:.4f} {azimuth:.4f}")


def zone_sites():
    """Each zone of zone1970.tab at the coordinates the table gives it."""
    folder = os.environ.get("TZDIR") or "/usr/share/zoneinfo"
    with open(os.path.join(folder, "zone1970.tab")) as file:
        for line in file:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            coordinates, zone = fields[1], fields[2]
            split = max(coordinates.rfind("+"), coordinates.rfind("-"))
            yield zone, degrees_of(coordinates[:split]), degrees_of(coordinates[split:])


def degrees_of(text):
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    degree_digits = 2 if len(digits) in (4, 6) else 3
    value = int(digits[:degree_digits]) + int(digits[degree_digits:degree_digits + 2]) / 60
    if len(digits) > degree_digits + 2:
        value += int(digits[degree_digits + 2:]) / 3600
    return sign * value


def main():
    korumba = sys.argv[1]
    if "--all-zones" in sys.argv:
        year = datetime.date.today().year
        for zone, latitude, longitude in zone_sites():
            check_almanac(korumba, zone, latitude, longitude, zone, year, 12)
    else:
        for name, latitude, longitude, zone, years in SITES:
            for year in years:
                check_almanac(korumba, name, latitude, longitude, zone, year, 1)
        places = {site[0]: site for site in SITES}
        for name, year in POSITION_SITES:
            _, latitude, longitude, zone, _ = places[name]
            check_positions(korumba, name, latitude, longitude, zone, year)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} disagreements")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
