#!/usr/bin/python3
"""Makes tests/data/moon-reference.csv and tests/data/moon-events.csv: the
Moon's topocentric altitude, its illuminated fraction, moonrise and moonset
at a few sites, from the Moon's and the Sun's apparent directions of
casacore's measures reading JPL's DE405 (as Debian ships it, 1960 to 2060).

casacore's own topocentric Moon misses its parallax by about 1 % (tens of
arc-seconds), so the site's place is reckoned here: the WGS84 ellipsoid
turned by casacore's local apparent sidereal time, the Moon's distance from
PyEphem (whose lunar theory is not JPL's but holds the distance to tens of
kilometres, a hundredth of an arc-minute of parallax).

Run by hand with Debian's Python (packages python3-casacore,
casacore-data-jpl-de405 and python3-ephem; CI never runs it):

    /usr/bin/python3 tools/reference/moon_reference.py tests/data

casacore turns a UT1 epoch into TT with its own table of leap seconds. The
Moon is wanted at TT = UT1 + ΔT with ΔT from the polynomials of Espenak and
Meeus (2006), written below and in the CSV: the directions are asked for at
the UT1 epoch whose TT is that, the sidereal time at the UT1 instant itself.
"""

import math
import os
import random
import sys
import tempfile

# casacore looks for its JPL table where Debian does not put it: name the
# table and its folder in a resource file of our own.
_RC = tempfile.NamedTemporaryFile("w", suffix=".casarc", delete=False)
_RC.write("measures.jpl.ephemeris: DE405\n"
          "measures.DE405.directory: /usr/share/casacore/data/ephemerides\n")
_RC.close()
os.environ["CASARCFILES"] = _RC.name

import casacore  # noqa: E402
import ephem  # noqa: E402
import casacore.measures as measures  # noqa: E402
import casacore.quanta as quanta  # noqa: E402

SITES = [  # name, latitude, east longitude, height (m)
    ("madrid", 40.42, -3.70, 650.0),
    ("tromso", 69.65, 18.96, 10.0),
    ("sydney", -33.87, 151.21, 40.0),
]
# The span of casacore's DE405 table as Debian ships it (Dec 1959 .. Feb 2060).
JD_FIRST = 2436934.5  # 1960-01-01 0 h
JD_LAST = 2473459.5  # 2060-01-01 0 h
JD_2026_12_25 = 2461399.5
MOON_RADIUS_KM = 1737.4
AU_KM = 149597870.7
# The upper limb on the apparent horizon: 34' of refraction at the horizon.
HORIZON_REFRACTION_DEG = 34.0 / 60
SCAN_DAYS = 5.0 / 1440
RESOLUTION_DAYS = 1.0 / 86400

dm = measures.measures()


def delta_t_seconds(jd_ut):
    """ΔT = TT − UT1, Espenak and Meeus (2006), 1960–2150."""
    y = 2000 + (jd_ut - 2451544.5) / 365.2425
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if y < 2005:
        t = y - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3 + 0.000651814 * t**4 +
                0.00002373599 * t**5)
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t**2
    return -20 + 32 * ((y - 1820) / 100)**2 - 0.5628 * (2150 - y)


def epoch(jd_ut):
    return dm.epoch("UT1", quanta.quantity(jd_ut - 2400000.5, "d"))


def casacore_delta_t_seconds(jd_ut):
    e = epoch(jd_ut)
    return (dm.measure(e, "TDT")["m0"]["value"] - e["m0"]["value"]) * 86400


def angles(direction):
    return direction["m0"]["value"], direction["m1"]["value"]


def separation(a, b):
    (l1, b1), (l2, b2) = a, b
    c = math.sin(b1) * math.sin(b2) + math.cos(b1) * math.cos(b2) * math.cos(l1 - l2)
    return math.acos(max(-1.0, min(1.0, c)))


def moon_distance_km(jd_ut):
    """The Moon's geocentric distance from PyEphem (libastro's lunar theory):
    the parallax needs it only to a thousandth."""
    moon = ephem.Moon()
    moon.compute(ephem.Date(jd_ut - 2415020.0))
    return moon.earth_distance * AU_KM


def geocentric(jd_ut):
    """The Moon's and the Sun's apparent geocentric directions (right
    ascension and declination of date, radians) from DE405 at TT = jd_ut +
    ΔT: casacore is given the UT1 epoch whose TT, by its own reckoning, is
    that instant."""
    shift_days = (delta_t_seconds(jd_ut) - casacore_delta_t_seconds(jd_ut)) / 86400
    dm.do_frame(epoch(jd_ut + shift_days))
    moon = angles(dm.measure(dm.direction("MOON"), "APP"))
    sun = angles(dm.measure(dm.direction("SUN"), "APP"))
    return moon, sun


def fraction_lit(moon, sun, distance_km):
    elongation = separation(moon, sun)
    phase_angle = math.atan2(AU_KM * math.sin(elongation),
                             distance_km - AU_KM * math.cos(elongation))
    return (1 + math.cos(phase_angle)) / 2


def altitude_from(hour_angle, dec, latitude):
    return math.asin(math.sin(latitude) * math.sin(dec) +
                     math.cos(latitude) * math.cos(dec) * math.cos(hour_angle))


def site_vector_km(site, sidereal_time):
    """The site from the Earth's centre on the true equator of date, km:
    the WGS84 ellipsoid turned by the local apparent sidereal time."""
    _, lat, _, height = site
    a, f = 6378.137, 1 / 298.257223563
    e2 = f * (2 - f)
    phi = math.radians(lat)
    n = a / math.sqrt(1 - e2 * math.sin(phi)**2)
    across = (n + height / 1000) * math.cos(phi)
    return (across * math.cos(sidereal_time), across * math.sin(sidereal_time),
            (n * (1 - e2) + height / 1000) * math.sin(phi))


def topocentric(jd_ut, site):
    """Geometric topocentric altitude (deg) of the Moon's centre at TT =
    UT1 + ΔT, its topocentric distance (km), the illuminated fraction."""
    _, lat, lon, height = site
    moon, sun = geocentric(jd_ut)
    distance_km = moon_distance_km(jd_ut)
    dm.do_frame(dm.position("WGS84", quanta.quantity(lon, "deg"), quanta.quantity(lat, "deg"),
                            quanta.quantity(height, "m")))
    last = dm.measure(epoch(jd_ut), "LAST")["m0"]["value"] % 1 * 2 * math.pi
    ra, dec = moon
    geo = (distance_km * math.cos(dec) * math.cos(ra), distance_km * math.cos(dec) * math.sin(ra),
           distance_km * math.sin(dec))
    topo = [g - s for g, s in zip(geo, site_vector_km(site, last))]
    topo_distance = math.sqrt(sum(c * c for c in topo))
    topo_dec = math.asin(topo[2] / topo_distance)
    hour_angle = last - math.atan2(topo[1], topo[0])
    altitude = altitude_from(hour_angle, topo_dec, math.radians(lat))
    return math.degrees(altitude), topo_distance, fraction_lit(moon, sun, distance_km)


def upper_limb(jd_ut, site):
    altitude, distance_km, _ = topocentric(jd_ut, site)
    semidiameter = math.degrees(math.asin(MOON_RADIUS_KM / distance_km))
    return altitude + semidiameter + HORIZON_REFRACTION_DEG


def crossings(site, jd_from, jd_to):
    """First rise and first set of the upper limb in [jd_from, jd_to]."""
    steps = int(math.ceil((jd_to - jd_from) / SCAN_DAYS))
    samples = [(jd_from + min(i * SCAN_DAYS, jd_to - jd_from),) for i in range(steps + 1)]
    samples = [(jd, upper_limb(jd, site)) for (jd,) in samples]
    found = {}
    for (a, fa), (b, fb) in zip(samples, samples[1:]):
        sense = "rise" if fa < 0 <= fb else "set" if fa >= 0 > fb else None
        if sense is None or sense in found:
            continue
        while b - a > RESOLUTION_DAYS:
            m = (a + b) / 2
            fm = upper_limb(m, site)
            if (fa < 0 <= fm) if sense == "rise" else (fa >= 0 > fm):
                b = m
            else:
                a, fa = m, fm
        found[sense] = (a + b) / 2
    return found.get("rise"), found.get("set")


def header(what, columns):
    return [
        f"# {what}",
        f"# Made by tools/reference/moon_reference.py: the Moon's and the Sun's apparent directions "
        f"from casacore {casacore.__version__}",
        "# (python3-casacore, its measures module) reading JPL's DE405 (casacore-data-jpl-de405); "
        f"the Moon's distance from PyEphem {ephem.__version__}",
        "# (python3-ephem, not JPL-based; it sets only the parallax and the semidiameter); "
        "the site's parallax reckoned by the script. Remade by:",
        "#   /usr/bin/python3 tools/reference/moon_reference.py tests/data",
        "# Instants are Julian Days on the UT1 scale; the Moon is taken at TT = UT1 + delta_t_s "
        "(Espenak and Meeus 2006).",
        "# Sites are WGS84 geodetic latitude, east longitude and height above the ellipsoid.",
        columns,
    ]


def main(folder):
    rng = random.Random(20261225)
    place_rows = []
    for site in SITES:
        instants = sorted(rng.uniform(JD_FIRST, JD_LAST) for _ in range(20))
        instants += [JD_2026_12_25 + day + hour / 24 for day in range(7) for hour in (21, 23)]
        for jd in instants:
            altitude, _, lit = topocentric(jd, site)
            place_rows.append(f"{site[0]},{site[1]},{site[2]},{site[3]:.0f},{jd:.6f},"
                              f"{delta_t_seconds(jd):.2f},{altitude:.6f},{lit:.5f}")
    with open(os.path.join(folder, "moon-reference.csv"), "w") as out:
        lines = header(
            "The Moon's centre seen from a site: geometric topocentric altitude (no refraction, "
            "degrees) and the illuminated fraction of its disk (from the geocentric elongation "
            "from the Sun and the Moon's distance).",
            "site,lat_deg,lon_deg_east,height_m,jd_ut,delta_t_s,altitude_deg,fraction_lit")
        out.write("\n".join(lines + place_rows) + "\n")

    event_rows = []
    for site in SITES:
        midnights = sorted(math.floor(rng.uniform(JD_FIRST, JD_LAST) - 0.5) + 0.5 for _ in range(8))
        midnights += [JD_2026_12_25 + day for day in range(7)]
        for midnight in midnights:
            start = midnight + 0.5 - site[2] / 360
            rise, set_ = crossings(site, start, start + 1)
            text = lambda jd: "" if jd is None else f"{jd:.7f}"  # noqa: E731
            event_rows.append(f"{site[0]},{site[1]},{site[2]},{site[3]:.0f},{start:.6f},"
                              f"{delta_t_seconds(start):.2f},{text(rise)},{text(set_)}")
    with open(os.path.join(folder, "moon-events.csv"), "w") as out:
        lines = header(
            "Moonrise and moonset: the first after jd_ut_start (the site's local mean noon) within "
            "one day, when the Moon's upper limb (topocentric semidiameter, lunar radius 1737.4 km) "
            "stands at the apparent horizon, 34' of refraction above the geometric one. "
            "An empty field: none that day.",
            "site,lat_deg,lon_deg_east,height_m,jd_ut_start,delta_t_s,moonrise,moonset")
        out.write("\n".join(lines + event_rows) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tests/data")
