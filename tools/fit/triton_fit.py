#!/usr/bin/python3
"""Fits the telescope's Triton, a circular orbit on a precessing plane, to
Neptune-centric positions from the Swiss Ephemeris planetary-moon files
(JPL's satellite ephemerides), and writes the sky kept with the tests.

Run by hand; nothing in the build or the tests runs it. It needs Debian's
swetest, swe-basic-data, swe-sat-data and python3-numpy.

Usage:
  triton_fit.py positions OUT.csv   Neptune-centric Triton every 2.91372 days
                                    from 1850 to 2050 (TT), J2000 equator, km,
                                    with Neptune's geometric distance, AU
  triton_fit.py fit POSITIONS.csv   the least-squares fit, its constants and
                                    its errors, fitted years and held-out ones
  triton_fit.py sky OUT.csv         both moons' offsets from Neptune's centre as
                                    seen from the Earth at 300 seeded instants

The theory: Triton moves on a circle of radius a about Neptune's centre. Its
plane is inclined by i to a fixed plane whose pole is at (alpha_p, delta_p)
on the J2000 equator, and its ascending node on that plane moves uniformly,
Omega = Omega_0 + Omega_rate d; Triton's angle from that node moves uniformly
too, u = u_0 + u_rate d, d in days from J2000 (TT). The fixed plane's own
node on the equator is at alpha_p + 90 deg and its inclination 90 - delta_p.
"""

import math
import random
import subprocess
import sys

EPHE_FIRST_JD = 2396760.0  # the moon files begin 1850 January 2.0 (TT)
EPHE_LAST_JD = 2469811.0  # and end 2050 January 5.0
J2000 = 2451545.0
AU_KM = 149597870.7
ARCSEC_PER_RADIAN = 648000 / math.pi
STEP_DAYS = 2.91372  # a few days, the hour of day moving on at each step

SWETEST = ["swetest", "-j2000", "-icrs", "-head", "-eswe", "-g,"]
TRITON = ["-pv", "-xv9801"]
NEREID = ["-pv", "-xv9802"]
NEPTUNE = ["-pv", "-xv9899"]  # the planet's centre, not its system's barycentre


def swetest_rows(args):
    """The comma-separated rows swetest prints for `args`, as lists of floats."""
    text = subprocess.run(SWETEST + args, check=True, capture_output=True, text=True).stdout
    rows = []
    for line in text.splitlines():
        if "error" in line or not line.strip():
            raise SystemExit("swetest: " + line)
        rows.append([float(f) for f in line.split(",") if f.strip()])
    return rows


def unit_vector(ra_deg, dec_deg):
    a = math.radians(ra_deg)
    d = math.radians(dec_deg)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


def positions(out_path):
    count = int((EPHE_LAST_JD - EPHE_FIRST_JD) / STEP_DAYS)
    common = ["-bj%.6f" % EPHE_FIRST_JD, "-n%d" % count, "-s%.5f" % STEP_DAYS, "-true"]
    # swetest prints nonsense for a planet-centred x, y, z; RA, Dec and the
    # distance in km are right.
    moon = swetest_rows(TRITON + ["-pc9899", "-fJadw"] + common)
    planet = swetest_rows(NEPTUNE + ["-fJR"] + common)
    with open(out_path, "w") as out:
        out.write("jd_tt,x_km,y_km,z_km,neptune_distance_au\n")
        for (jd, ra, dec, km), (jd2, au) in zip(moon, planet):
            assert abs(jd - jd2) < 1e-6
            u = unit_vector(ra, dec)
            out.write("%.6f,%.4f,%.4f,%.4f,%.8f\n" % (jd, km * u[0], km * u[1], km * u[2], au))


def read_positions(path):
    import numpy as np

    rows = np.loadtxt(path, delimiter=",", skiprows=1)
    return rows[:, 0], rows[:, 1:4], rows[:, 4]


# The constants, in the order the fit takes them.
NAMES = ["a_km", "pole_ra", "pole_dec", "incl", "node_0", "node_rate", "u_0", "u_rate"]
# The decimals the theory writes them with, each well under a kilometre's
# worth over the span.
DECIMALS = [2, 5, 5, 5, 5, 12, 6, 9]


def rotation_x(angle):
    import numpy as np

    c, s = np.cos(angle), np.sin(angle)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def rotation_z(angle):
    import numpy as np

    c, s = np.cos(angle), np.sin(angle)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def model(p, jd):
    """Triton minus Neptune, km, J2000 equator, at the TT Julian Days `jd`."""
    import numpy as np

    a, pole_ra, pole_dec, incl, node_0, node_rate, u_0, u_rate = p
    d = jd - J2000
    node = np.radians(node_0 + node_rate * d)
    u = np.radians(u_0 + u_rate * d)
    i = math.radians(incl)
    # In the fixed plane: the orbit's node line and, 90 deg on, its other axis.
    cn, sn, ci, si = np.cos(node), np.sin(node), math.cos(i), math.sin(i)
    x = a * (cn * np.cos(u) - sn * ci * np.sin(u))
    y = a * (sn * np.cos(u) + cn * ci * np.sin(u))
    z = a * si * np.sin(u)
    plane = rotation_z(math.radians(pole_ra + 90)) @ rotation_x(math.radians(90 - pole_dec))
    return (plane @ np.vstack([x, y, z])).T


def start_values(jd, xyz):
    """Constants near the fit's, from the data itself: the orbit's pole year
    by year, and the angles in its plane."""
    import numpy as np

    # Neptune's mean pole, the axis Triton's pole turns about to first order.
    pole = np.array(unit_vector(299.36, 43.46))
    years = np.floor((jd - jd[0]) / 365.25)
    poles, mids = [], []
    for y in np.unique(years):
        r = xyz[years == y]
        h = np.cross(r[:-1], r[1:]).sum(axis=0)  # steps under half a turn dominate
        h /= np.linalg.norm(h)
        poles.append(h)
        mids.append(jd[years == y].mean())
    poles, mids = np.array(poles), np.array(mids)
    incl = math.degrees(math.acos(np.clip(poles @ pole, -1, 1).mean()))
    plane = rotation_z(math.radians(299.36 + 90)) @ rotation_x(math.radians(90 - 43.46))
    local = poles @ plane  # the orbit poles in the fixed plane's frame
    # An orbit's ascending node lies 90 deg past its pole's azimuth.
    azimuth = np.unwrap(np.arctan2(local[:, 1], local[:, 0]))
    node = np.degrees(azimuth) + 90
    node_rate, node_0 = np.polyfit(mids - J2000, node, 1)
    p = [np.linalg.norm(xyz, axis=1).mean(), 299.36, 43.46, incl, node_0, node_rate, 0, 0]
    # Triton's angle from the node: the position in the orbit's own frame.
    d = jd - J2000
    nd = np.radians(node_0 + node_rate * d)
    i = math.radians(incl)
    inplane = xyz @ plane
    along_node = inplane[:, 0] * np.cos(nd) + inplane[:, 1] * np.sin(nd)
    across = (-inplane[:, 0] * np.sin(nd) + inplane[:, 1] * np.cos(nd)) * math.cos(i) + inplane[
        :, 2
    ] * math.sin(i)
    # Triton's angle from the node; the steps, 178.5 deg, are under half a turn.
    angle = np.degrees(np.arctan2(across, along_node))
    rate = np.median(((np.diff(angle) + 180) % 360 - 180) / np.diff(jd))
    p[7] = rate
    phase = angle - rate * d
    p[6] = math.degrees(np.angle(np.exp(1j * np.radians(phase)).mean()))
    return np.array(p)


def fit(jd, xyz, p):
    """Gauss-Newton on the three components, km; returns the constants."""
    import numpy as np

    steps = np.array([1e-3, 1e-7, 1e-7, 1e-7, 1e-7, 1e-11, 1e-7, 1e-11])
    for _ in range(30):
        r = (xyz - model(p, jd)).ravel()
        jac = np.empty((r.size, p.size))
        for k in range(p.size):
            q = p.copy()
            q[k] += steps[k]
            jac[:, k] = (model(q, jd).ravel() - model(p, jd).ravel()) / steps[k]
        dp, *_ = np.linalg.lstsq(jac, r, rcond=None)
        p = p + dp
        if np.all(np.abs(dp) < steps * 1e-3):
            break
    return p


def sky_errors(p, jd, xyz, distance_au):
    """The error on the sky, arc-seconds, as the 3-D miss at Neptune's
    geocentric distance (an upper bound of the miss across the line of sight)."""
    import numpy as np

    miss_km = np.linalg.norm(xyz - model(p, jd), axis=1)
    return miss_km / (distance_au * AU_KM) * ARCSEC_PER_RADIAN


def year_of(jd):
    return 2000 + (jd - J2000) / 365.25


def describe(name, errors):
    import numpy as np

    print(
        "  %-40s largest %.4f\"  median %.4f\"  over %d instants"
        % (name, errors.max(), np.median(errors), errors.size)
    )


def fit_command(path):
    import numpy as np

    jd, xyz, distance_au = read_positions(path)
    year = year_of(jd)
    p = fit(jd, xyz, start_values(jd, xyz))
    print("All of 1850-2050:")
    for name, value in zip(NAMES, p):
        print("  %-10s %.12f" % (name, value))
    print("  node period %.1f years, revolution %.6f days" % (360 / abs(p[5]) / 365.25, 360 / abs(p[7])))
    describe("1850-2050, fitted", sky_errors(p, jd, xyz, distance_au))
    rounded = np.array([round(v, k) for v, k in zip(p, DECIMALS)])
    print("  as written in the theory: " + ", ".join(repr(v) for v in rounded))
    describe("1850-2050, the written constants", sky_errors(rounded, jd, xyz, distance_au))
    radius = np.linalg.norm(xyz, axis=1)
    print("  radius: %.1f to %.1f km" % (radius.min(), radius.max()))

    # Held out: every other year from 1860 to 2040 fitted, the rest checked.
    fitted = (year >= 1860) & (year < 2040) & (np.floor(year) % 2 == 0)
    held = ~fitted
    q = fit(jd[fitted], xyz[fitted], p)
    print("Fitted on even years 1860-2039:")
    e = sky_errors(q, jd, xyz, distance_au)
    describe("odd years 1861-2039, held out", e[held & (year >= 1860) & (year < 2040)])
    describe("1850-1859, held out", e[year < 1860])
    describe("2040-2050, held out", e[year >= 2040])
    # Carried half a century past the data: fitted on 1850-1999 only.
    early = year < 2000
    q = fit(jd[early], xyz[early], p)
    print("Fitted on 1850-1999:")
    e = sky_errors(q, jd, xyz, distance_au)
    describe("2000-2024, held out", e[(year >= 2000) & (year < 2025)])
    describe("2025-2050, held out", e[year >= 2025])


def standard_coordinates(centre, body):
    """The body's gnomonic offsets east and north of the centre, arc-seconds,
    from their (RA, Dec) in degrees."""
    a0, d0 = math.radians(centre[0]), math.radians(centre[1])
    a, d = math.radians(body[0]), math.radians(body[1])
    cos_c = math.sin(d0) * math.sin(d) + math.cos(d0) * math.cos(d) * math.cos(a - a0)
    xi = math.cos(d) * math.sin(a - a0) / cos_c
    eta = (math.cos(d0) * math.sin(d) - math.sin(d0) * math.cos(d) * math.cos(a - a0)) / cos_c
    return xi * ARCSEC_PER_RADIAN, eta * ARCSEC_PER_RADIAN


def sky_command(out_path):
    rng = random.Random(2050)
    # The instants in UT: swetest turns them to TT by its own Delta T.
    jds = sorted(rng.uniform(EPHE_FIRST_JD + 1, EPHE_LAST_JD - 1) for _ in range(300))
    with open(out_path, "w") as out:
        out.write(
            "jd_ut,triton_east,triton_north,nereid_east,nereid_north,"
            "neptune_ra_deg,neptune_dec_deg,triton_in_front,nereid_in_front\n"
        )
        for jd in jds:
            when = ["-bj%.5f" % jd, "-ut", "-noaberr", "-nodefl", "-fJadw"]
            (_, *planet), = swetest_rows(NEPTUNE + when)
            fields = []
            flags = []
            for body in (TRITON, NEREID):
                (_, *moon), = swetest_rows(body + when)
                east, north = standard_coordinates(planet[:2], moon[:2])
                fields += ["%.6f" % east, "%.6f" % north]
                flags.append("1" if moon[2] < planet[2] else "0")
            out.write(
                "%.5f,%s,%.7f,%.7f,%s\n"
                % (jd, ",".join(fields), planet[0], planet[1], ",".join(flags))
            )


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("positions", "fit", "sky"):
        raise SystemExit(__doc__)
    {"positions": positions, "fit": fit_command, "sky": sky_command}[sys.argv[1]](sys.argv[2])


if __name__ == "__main__":
    main()
