#!/usr/bin/env python3
"""Writes data/stars/neptune-band.stars, the catalogue stars within 4.5 degrees
of the ecliptic of J2000 that Neptune passes, from the star files of Debian's
stellarium-data package.

Usage: make_band.py [--check] [STAR_FOLDER] [SKYCULTURE_NAMES] [OUTPUT]
Defaults: /usr/share/stellarium/stars/default,
/usr/share/stellarium/skycultures/western/star_names.fab and the data file
of data/stars beside this script's repository. With --check the proper
motions read from the zones are compared with the package's hip_pm.dat and
the script stops without writing.

The source files hold the stars zone by zone: the zones are the triangles of
an icosahedron, each cut into four `level` times, and a star's place is its
zone's centre plus two scaled coordinates along axes in the zone's tangent
plane. Their motions are stored as rates of those two coordinates, so they
are turned back here into the catalogue's (mu_alpha cos delta, mu_delta).
"""

import math
import os
import struct
import sys

ZONE_MAGIC = 0x835F040A
SOURCE_FILES = ["stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat", "stars_3_1v0_4.cat"]
BAND_DEG = 4.5
# Obliquity of the ecliptic at J2000 (IAU 2006), arc-seconds.
OBLIQUITY_ARCSEC = 84381.406
# A zone coordinate's rate is stored in tenths of a milli-arc-second a year,
# a parallax in hundredths of a milli-arc-second.
RATE_UNIT_RAD = math.radians(0.0001 / 3600)
PARALLAX_UNIT_MAS = 0.01

OUT_MAGIC = b"TRSTARS\0"
OUT_VERSION = 1
RECORD = struct.Struct("<IIiiiHhhBB")  # 28 bytes, see data/stars/README.md
HEADER = struct.Struct("<8sIIII")
FLAG_VT = 1
FLAG_PARALLAX = 2
FLAG_MERGED = 4
NAME_BAYER = 1
NAME_PROPER = 2
TURN = 2.0**32


def add(u, v):
    return (u[0] + v[0], u[1] + v[1], u[2] + v[2])


def scaled(u, s):
    return (u[0] * s, u[1] * s, u[2] * s)


def dot(u, v):
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def unit(u):
    return scaled(u, 1.0 / math.sqrt(dot(u, u)))


def icosahedron():
    g = 0.5 * (1 + math.sqrt(5))
    b = 1 / math.sqrt(1 + g * g)
    a = b * g
    corners = [(a, -b, 0), (a, b, 0), (-a, b, 0), (-a, -b, 0), (0, a, -b), (0, a, b),
               (0, -a, b), (0, -a, -b), (-b, 0, a), (b, 0, a), (b, 0, -a), (-b, 0, -a)]
    faces = [(1, 0, 10), (0, 1, 9), (0, 9, 6), (9, 8, 6), (0, 7, 10), (6, 7, 0), (7, 6, 3),
             (6, 8, 3), (11, 10, 7), (7, 3, 11), (3, 2, 11), (2, 3, 8), (10, 11, 4), (2, 4, 11),
             (5, 4, 2), (2, 8, 5), (4, 1, 10), (4, 5, 1), (5, 9, 1), (8, 9, 5)]
    return [tuple(unit(corners[i]) for i in face) for face in faces]


def zone_triangles(level):
    """The zones' corners in the files' order: each triangle's four children
    follow it, the corner ones first and the middle one last."""
    out = []

    def split(depth, c0, c1, c2):
        if depth == level:
            out.append((c0, c1, c2))
            return
        e0 = unit(add(c1, c2))
        e1 = unit(add(c2, c0))
        e2 = unit(add(c0, c1))
        split(depth + 1, c0, e2, e1)
        split(depth + 1, e2, c1, e0)
        split(depth + 1, e1, e0, c2)
        split(depth + 1, e0, e1, e2)

    for face in icosahedron():
        split(0, *face)
    return out


def zone_frames(level, max_coordinate):
    """Each zone's centre and axes, and the file's scale from a stored
    coordinate to a tangent-plane one: the largest of the corners' reach."""
    frames = []
    reach = 0.0
    for c0, c1, c2 in zone_triangles(level):
        centre = unit(add(add(c0, c1), c2))
        axis0 = unit(cross((0.0, 0.0, 1.0), centre))
        axis1 = cross(centre, axis0)
        frames.append((centre, axis0, axis1))
        for corner in (c0, c1, c2):
            d = add(corner, scaled(centre, -1))
            m0 = dot(d, axis0)
            m1 = dot(d, axis1)
            f = 1 / math.sqrt(1 - m0 * m0 - m1 * m1)
            reach = max(reach, abs(m0) * f, abs(m1) * f)
    return frames, reach / max_coordinate


def signed(value, bits):
    return value - (1 << bits) if value & (1 << (bits - 1)) else value


def read_zone_file(path):
    """Yields (hip, component, frame, u, v, du, dv, parallax_mas, v_mag, b_v)
    for each star: u, v tangent-plane coordinates, du, dv their rates in
    radians a year."""
    with open(path, "rb") as f:
        data = f.read()
    magic, kind, _major, _minor, level, mag_min, mag_range, mag_steps = struct.unpack_from("<8i", data)
    if magic & 0xFFFFFFFF != ZONE_MAGIC:
        sys.exit(f"{path}: not a star zone file")
    zone_count = 20 * 4**level
    counts = struct.unpack_from(f"<{zone_count}I", data, 32)
    offset = 32 + 4 * zone_count
    if kind == 0:
        frames, scale = zone_frames(level, 0x7FFFFFFF)
    elif kind == 1:
        frames, scale = zone_frames(level, (1 << 19) - 1)
    else:
        sys.exit(f"{path}: star records of kind {kind} are not read")
    for zone, count in enumerate(counts):
        frame = frames[zone]
        for _ in range(count):
            if kind == 0:
                word, x0, x1, bv, mag, _sp, dx0, dx1, plx = struct.unpack_from("<IiiBBHiii", data, offset)
                offset += 28
                hip = word & 0xFFFFFF
                component = word >> 24
                parallax = plx * PARALLAX_UNIT_MAS
            else:
                bits = int.from_bytes(data[offset:offset + 10], "little")
                offset += 10
                x0 = signed(bits & 0xFFFFF, 20)
                x1 = signed((bits >> 20) & 0xFFFFF, 20)
                dx0 = signed((bits >> 40) & 0x3FFF, 14)
                dx1 = signed((bits >> 54) & 0x3FFF, 14)
                bv = (bits >> 68) & 0x7F
                mag = (bits >> 75) & 0x1F
                hip = 0
                component = 0
                parallax = 0.0
            # The stored magnitude is the lower edge of its bin: the star is
            # given the bin's centre.
            v_mag = (mag_min + (mag + 0.5) * mag_range / mag_steps) / 1000
            b_v = bv * 4 / 127 - 0.5
            yield (hip, component, frame, x0 * scale, x1 * scale, dx0 * RATE_UNIT_RAD,
                   dx1 * RATE_UNIT_RAD, parallax, v_mag, b_v)


def catalogue_place(frame, u, v, du, dv):
    """RA, Dec (radians) and (mu_alpha cos delta, mu_delta) in mas a year of a
    star at tangent-plane coordinates (u, v) whose stored rates are (du, dv).
    The direction is the normalised centre + u axis0 + v axis1. The rates
    are the catalogue's motion east and north carried through the projection
    as if those directions were the zone's axes: (du, dv) = L (I + w w^T) mu
    with w = (u, v) and L = sqrt(1 + u^2 + v^2); inverted here. Against the
    package's own table of Hipparcos motions this holds to 0.02 % (median)."""
    centre, axis0, axis1 = frame
    q = add(centre, add(scaled(axis0, u), scaled(axis1, v)))
    p = unit(q)
    ra = math.atan2(p[1], p[0]) % (2 * math.pi)
    dec = math.asin(max(-1.0, min(1.0, p[2])))
    r2 = u * u + v * v
    length = math.sqrt(1 + r2)
    along = (u * du + v * dv) / (1 + r2)
    mas = math.radians(1 / 3.6e6)
    return ra, dec, (du - u * along) / length / mas, (dv - v * along) / length / mas


def ecliptic(ra, dec):
    """Ecliptic longitude and latitude of J2000 (degrees) of an equatorial
    direction; the frame bias (0.02") is left out."""
    eps = math.radians(OBLIQUITY_ARCSEC / 3600)
    x = math.cos(dec) * math.cos(ra)
    y = math.cos(dec) * math.sin(ra)
    z = math.sin(dec)
    ye = y * math.cos(eps) + z * math.sin(eps)
    ze = -y * math.sin(eps) + z * math.cos(eps)
    return math.degrees(math.atan2(ye, x)) % 360, math.degrees(math.asin(ze))


def read_names(path, proper):
    """HIP number -> the first name a file gives it."""
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "|" not in line:
                continue
            hip_text, rest = line.split("|", 1)
            try:
                hip = int(hip_text)
            except ValueError:
                continue
            if proper:
                start = rest.find('_("')
                end = rest.find('")', start + 3)
                if start < 0 or end < 0:
                    continue
                name = rest[start + 3:end]
            else:
                name = rest.strip().replace("_", " ")
            names.setdefault(hip, name)
    return names


def read_stars(folder):
    stars = []
    for name in SOURCE_FILES:
        for hip, _component, frame, u, v, du, dv, parallax, v_mag, b_v in read_zone_file(
                os.path.join(folder, name)):
            ra, dec, pm_ra, pm_dec = catalogue_place(frame, u, v, du, dv)
            stars.append({"hip": hip, "ra": ra, "dec": dec, "pm_ra": pm_ra, "pm_dec": pm_dec,
                          "parallax": parallax, "v": v_mag, "b_v": b_v, "flags": 0})
    return stars


def check_motions(folder, stars):
    table = {}
    with open(os.path.join(folder, "hip_pm.dat")) as f:
        for line in f:
            if line.startswith("#"):
                continue
            hip, pm_ra, pm_dec = line.split()
            table[int(hip)] = (float(pm_ra), float(pm_dec))
    differences = sorted(
        math.hypot(s["pm_ra"] - table[s["hip"]][0], s["pm_dec"] - table[s["hip"]][1])
        for s in stars if s["hip"] in table)
    print(f"{len(differences)} stars against hip_pm.dat: median difference "
          f"{differences[len(differences) // 2]:.3f} mas/yr, 99th percentile "
          f"{differences[len(differences) * 99 // 100]:.3f}")


def merge_components(stars):
    """Double-star components that share a HIP number become one star: the
    brightest component's place, motion and colour, with the components'
    combined magnitude, as a small telescope shows them (about 1" apart)."""
    by_hip = {}
    out = []
    for s in stars:
        if s["hip"] == 0:
            out.append(s)
            continue
        by_hip.setdefault(s["hip"], []).append(s)
    merged = 0
    for group in by_hip.values():
        group.sort(key=lambda s: s["v"])
        first = group[0]
        if len(group) > 1:
            merged += 1
            flux = sum(10 ** (-0.4 * s["v"]) for s in group)
            first["v"] = -2.5 * math.log10(flux)
            first["flags"] |= FLAG_MERGED
        out.append(first)
    return out, merged


def write_band(path, stars, bayer, proper):
    for s in stars:
        s["lon"], s["lat"] = ecliptic(s["ra"], s["dec"])
    band = [s for s in stars if abs(s["lat"]) <= BAND_DEG]
    band.sort(key=lambda s: (s["lon"], s["v"]))
    index = [0] * 361
    for s in band:
        index[int(s["lon"]) + 1] += 1
    for degree in range(360):
        index[degree + 1] += index[degree]
    records = bytearray()
    names = bytearray()
    name_count = 0
    for number, s in enumerate(band):
        flags = s["flags"]
        parallax = round(s["parallax"] * 100)
        if s["hip"] and 0 < parallax <= 0xFFFF:
            flags |= FLAG_PARALLAX
        else:
            parallax = 0
        ra = round(s["ra"] / (2 * math.pi) * TURN) % (1 << 32)
        dec = round(s["dec"] / (2 * math.pi) * TURN)
        records += RECORD.pack(s["hip"], ra, dec, round(s["pm_ra"] * 1000), round(s["pm_dec"] * 1000),
                               parallax, round(s["v"] * 1000), round(s["b_v"] * 1000), flags, 0)
        for kind, table in ((NAME_BAYER, bayer), (NAME_PROPER, proper)):
            if s["hip"] in table:
                text = table[s["hip"]].encode("utf-8")
                names += struct.pack("<IBB", number, kind, len(text)) + text
                name_count += 1
    with open(path, "wb") as f:
        f.write(HEADER.pack(OUT_MAGIC, OUT_VERSION, len(band), RECORD.size, name_count))
        f.write(struct.pack("<361I", *index))
        f.write(records)
        f.write(names)
    return band, name_count


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    folder = args[0] if len(args) > 0 else "/usr/share/stellarium/stars/default"
    culture = args[1] if len(args) > 1 else "/usr/share/stellarium/skycultures/western/star_names.fab"
    output = args[2] if len(args) > 2 else os.path.join(here, "..", "..", "data", "stars",
                                                         "neptune-band.stars")
    stars = read_stars(folder)
    print(f"{len(stars)} stars read")
    if check:
        check_motions(folder, stars)
        return 0
    stars, merged = merge_components(stars)
    bayer = read_names(os.path.join(folder, "name.fab"), proper=False)
    proper = read_names(culture, proper=True)
    band, name_count = write_band(output, stars, bayer, proper)
    print(f"{merged} doubles merged; {len(band)} stars in the band, {name_count} names: {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
