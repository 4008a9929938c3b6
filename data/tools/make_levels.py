#!/usr/bin/env python3
"""Lays out the twenty levels and writes data/levels/*.json.

Each level is authored here as a route: a polyline of ground points with its stops marked.
From it the tool derives the stop bays, the waiting places beside them, the arrows, the coin
boxes and checkpoints along the way, the guide legs for the built-in driver (corners rounded
so the bus can make the turn), traffic loops with stopping zones where they cross the route,
hazards just off the route, and, off-road, ponds beside it. Run it again after editing a
route; the game reads only the JSON it writes.
"""
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, "..", "levels")

BAY_OFFSET = 3.0      # bay centre right of the driving line
DOOR_Z = 3.0          # door of the smallest bus, ahead of its centre
CORNER = {"city": 12.0, "offroad": 18.0}
SUBDIVIDE = 40.0
PASSENGER_NAMES = ["Mara", "Tobin", "Elsa", "Ravi", "Lena", "Oskar", "Nadia", "Piet", "Ines", "Yusuf"]
PASSENGER_COLOURS = [[0.85, 0.3, 0.3], [0.3, 0.5, 0.85], [0.35, 0.75, 0.35], [0.9, 0.75, 0.2], [0.7, 0.4, 0.8]]
SINGLE_STOP = {"city": {0, 3, 6, 8, 9}, "offroad": {0, 1, 2, 3, 4}}

G = 80.0  # city block size
with open(os.path.join(HERE, "..", "world.json")) as world_file:
    WORLD = json.load(world_file)
PLAY_HALF = {mode: WORLD[mode]["playArea"]["max"][0] for mode in ("city", "offroad")}
WORLD_SCENERY = WORLD["offroad"].get("hills", [])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def norm(a):
    length = math.hypot(a[0], a[1])
    return (a[0] / length, a[1] / length)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def yaw_of(d):
    # Yaw turns +z towards +x.
    return round(math.degrees(math.atan2(d[0], d[1])) % 360.0, 2)


def right_of(d):
    return (d[1], -d[0])


def v3(p, y=0.0):
    return [round(p[0], 2), round(y, 2), round(p[1], 2)]


def rounded_corners(points, radius):
    """Replaces each inner corner by two points `radius` before and after it."""
    out = [points[0]]
    for i in range(1, len(points) - 1):
        before, at, after = points[i - 1], points[i], points[i + 1]
        d1, d2 = norm(sub(at, before)), norm(sub(after, at))
        if abs(d1[0] * d2[1] - d1[1] * d2[0]) < 1e-3 and d1[0] * d2[0] + d1[1] * d2[1] > 0:
            out.append(at)
            continue
        r = min(radius, dist(before, at) / 2, dist(at, after) / 2)
        out.append(sub(at, mul(d1, r)))
        out.append(add(at, mul(d2, r)))
    out.append(points[-1])
    return out


def subdivided(points):
    out = [points[0]]
    for a, b in zip(points, points[1:]):
        n = max(1, int(dist(a, b) // SUBDIVIDE))
        for k in range(1, n + 1):
            out.append(add(a, mul(sub(b, a), k / n)))
    return out


def polyline_length(points):
    return sum(dist(a, b) for a, b in zip(points, points[1:]))


class Level:
    def __init__(self, mode, index, route, stops, traffic=(), ponds=(), scenery=(), time="day", weather="clear",
                 sky=None, where="", open_ways=()):
        """route: ground points; stops: indices into route where a stop sits (on a straight).
        time: dawn, day, dusk or night; weather: clear, fog or rain; sky: optional (top, horizon) colours;
        where: a few words on the part of the world the route runs through, for the level table;
        open_ways: straight ways (pairs of points) kept free of scenery besides the route, for drives
        that cut across the open ground."""
        self.mode, self.index = mode, index
        self.route, self.stop_ids = [tuple(map(float, p)) for p in route], list(stops)
        self.traffic_loops, self.pond_spots, self.extra_scenery = traffic, ponds, scenery
        self.time, self.weather, self.sky, self.where = time, weather, sky, where
        self.open_ways = [[tuple(map(float, a)), tuple(map(float, b))] for a, b in open_ways]

    def direction_at(self, i):
        if i + 1 < len(self.route):
            return norm(sub(self.route[i + 1], self.route[i]))
        return norm(sub(self.route[i], self.route[i - 1]))

    def arrival_direction(self, i):
        return norm(sub(self.route[i], self.route[i - 1]))

    def build(self):
        mode, index = self.mode, self.index
        start = self.route[0]
        d0 = self.direction_at(0)
        stops = []
        for sid in self.stop_ids:
            d = self.arrival_direction(sid)
            stops.append((add(self.route[sid], mul(right_of(d), BAY_OFFSET)), d))
        legs, prev = [], 0
        for k, sid in enumerate(self.stop_ids):
            pts = self.route[prev:sid + 1]
            if k > 0:
                pts = [stops[k - 1][0]] + pts[1:]
            bay, d = stops[k]
            approach = sub(self.route[sid], mul(d, 24))
            line = rounded_corners(pts[:-1] + [approach], CORNER[mode]) if len(pts) > 2 else [pts[0], approach]
            legs.append(subdivided(line) + [bay])
            prev = sid
        single = index in SINGLE_STOP[mode]
        waiting = []
        for i in range(3):
            stop = 0 if (single or i < 2) else 1
            bay, d = stops[stop]
            spot = add(add(bay, mul(right_of(d), 6.0)), mul(d, DOOR_Z - 1.5 + 1.6 * i))
            waiting.append({"position": v3(spot), "yaw": yaw_of(mul(right_of(d), -1))})
        doc = {
            "start": {"position": v3(start), "yaw": yaw_of(d0)},
            "driver": {"position": v3(add(add(start, mul(right_of(d0), 9.0)), mul(d0, -8.0))), "yaw": yaw_of(d0)},
            "passengers": [{"name": PASSENGER_NAMES[(index * 3 + i) % len(PASSENGER_NAMES)],
                            "color": PASSENGER_COLOURS[(index + i) % len(PASSENGER_COLOURS)]} for i in range(3)],
            "waitingPlaces": waiting,
            "stops": [{"position": v3(bay), "yaw": yaw_of(d)} for bay, d in stops],
            "arrows": [v3(bay, 7.0) for bay, _ in stops],
        }
        doc["coinBoxes"], doc["checkpoints"] = self.pickups(legs)
        doc["traffic"], doc["stoppingZones"] = self.traffic(legs)
        doc["hazards"] = self.hazards(legs)
        doc["water"] = [self.pond(p) for p in self.pond_spots]
        doc["scenery"] = list(self.extra_scenery) + self.grown_scenery(legs, doc)
        doc["guide"] = [[v3(p) for p in leg] for leg in legs]
        environment = {"timeOfDay": self.time, "weather": self.weather}
        if self.sky:
            environment["skyTop"], environment["skyHorizon"] = self.sky
        doc["environment"] = environment
        self.length = sum(polyline_length(leg) for leg in legs)
        return doc

    def pickups(self, legs):
        coins, checks = [], []
        spacing = 110.0 if self.mode == "city" else 130.0
        for leg in legs:
            along, next_coin, length = 0.0, spacing / 2, polyline_length(leg)
            check_at = {length * 0.5}
            for a, b in zip(leg, leg[1:]):
                seg = dist(a, b)
                while next_coin <= along + seg and next_coin < length - 40:
                    coins.append(v3(add(a, mul(sub(b, a), (next_coin - along) / seg)), 1.5))
                    next_coin += spacing
                for at in list(check_at):
                    if along <= at <= along + seg and seg > 0:
                        d = norm(sub(b, a))
                        checks.append({"position": v3(add(a, mul(sub(b, a), (at - along) / seg))), "yaw": yaw_of(d)})
                        check_at.discard(at)
                along += seg
        return coins, checks

    def traffic(self, legs):
        loops, zones = [], []
        for n, loop in enumerate(self.traffic_loops):
            pts = [tuple(map(float, p)) for p in loop["points"]]
            loops.append({"waypoints": [v3(p, 0.0) for p in pts], "speed": loop.get("speed", 9.0),
                          "pointer": loop.get("pointer", 0),
                          "color": loop.get("color", [0.2 + 0.15 * (n % 4), 0.3, 0.75 - 0.1 * (n % 4)])})
            for p in crossings(pts, legs):
                zones.append({"mover": n, "position": v3(p, 2.0), "size": [26, 4, 26], "yaw": 0})
        return loops, zones

    def hazards(self, legs):
        # Road works just past a corner the route turns at: the straight way on is closed. Never
        # past a corner at a stop: a bus leaves the bay facing the straight way, with no room to
        # turn before the works.
        out = []
        route = self.route
        for i in range(1, len(route) - 1):
            if i in self.stop_ids:
                continue
            d1, d2 = norm(sub(route[i], route[i - 1])), norm(sub(route[i + 1], route[i]))
            if abs(d1[0] * d2[1] - d1[1] * d2[0]) < 0.5:
                continue
            spot = add(route[i], mul(d1, 30.0))
            box = {"position": v3(spot, 1.0), "size": [10, 2, 3], "yaw": yaw_of(right_of(d1)), "trigger": True}
            if clear_of_legs(spot, legs, 9.0) and inside_world(self.mode, spot, 10):
                out.append(box)
            if len(out) >= 1 + self.index // 3:
                break
        return out

    def grown_scenery(self, legs, doc):
        """Trees along the city streets of the route; off-road, hills, rocks and trees all over
        the open ground, clear of the tracks, the water, the traffic and each other."""
        rng = random.Random(100 * (self.mode == "offroad") + self.index)
        if self.mode == "city":
            return street_trees(legs, doc, rng)
        keep_clear = Clearance(legs + [[(a[0], a[1]), (b[0], b[1])] for a, b in self.open_ways], doc)
        out = []
        half = PLAY_HALF["offroad"] - 25
        for kind, count, place in (("hill", 6, hill_shape), ("rock", 22, rock_shape), ("tree", 60, tree_shape)):
            placed, tries = 0, 0
            while placed < count and tries < count * 60:
                tries += 1
                p = (rng.uniform(-half, half), rng.uniform(-half, half))
                item = place(rng, p)
                reach = item["size"][0] / 2
                track_gap = reach + (8 if kind == "hill" else 12)
                if keep_clear.allows(p, reach, track_gap):
                    out.append(item)
                    keep_clear.taken.append((p, reach))
                    placed += 1
        return out

    def pond(self, spot):
        x, z, sx, sz = spot
        return {"position": [x, 0.05, z], "size": [sx, 1.0, sz], "yaw": 0}


def hill_shape(rng, p):
    width = rng.uniform(40, 85)
    return {"kind": "hill", "position": [round(p[0], 1), 0, round(p[1], 1)],
            "size": [round(width, 1), round(rng.uniform(12, 30), 1), round(width * rng.uniform(0.8, 1.2), 1)]}


def rock_shape(rng, p):
    return {"kind": "rock", "position": [round(p[0], 1), 0, round(p[1], 1)],
            "size": [round(rng.uniform(3, 8), 1), round(rng.uniform(1.5, 4.5), 1), round(rng.uniform(3, 7), 1)],
            "yaw": round(rng.uniform(0, 180), 0)}


def tree_shape(rng, p):
    width = round(rng.uniform(3.5, 6), 1)
    return {"kind": "tree", "position": [round(p[0], 1), 0, round(p[1], 1)],
            "size": [width, round(rng.uniform(7, 13), 1), width]}


class Clearance:
    """What new scenery keeps away from: the tracks, where people stand, the water, the traffic
    loops, the world's own hills and trees, and what was placed before."""

    def __init__(self, legs, doc):
        self.legs = legs
        self.people = [(q["position"][0], q["position"][2]) for q in doc["waitingPlaces"]]
        self.people.append((doc["driver"]["position"][0], doc["driver"]["position"][2]))
        self.water = [(w["position"][0], w["position"][2], w["size"][0] / 2, w["size"][2] / 2) for w in doc["water"]]
        self.loops = [[(p[0], p[2]) for p in t["waypoints"]] for t in doc["traffic"]]
        self.taken = [((w["position"][0], w["position"][2]), w["size"][0] / 2) for w in WORLD_SCENERY]

    def allows(self, p, reach, track_gap):
        if not clear_of_legs(p, self.legs, track_gap):
            return False
        if any(dist(p, q) < reach + 15 for q in self.people):
            return False
        if any(abs(p[0] - x) < hx + reach + 6 and abs(p[1] - z) < hz + reach + 6 for x, z, hx, hz in self.water):
            return False
        for loop in self.loops:
            for a, b in zip(loop, loop[1:] + loop[:1]):
                if segment_distance(p, a, b) < reach + 8:
                    return False
        return all(dist(p, q) > reach + r + 2 for q, r in self.taken)


def street_trees(legs, doc, rng):
    """Trees on the pavement beside the streets the route takes, both sides, clear of the
    crossings, the stops and the route itself."""
    stops = [(q["position"][0], q["position"][2]) for q in doc["stops"]]
    out, taken = [], []
    for leg in legs:
        for a, b in zip(leg, leg[1:]):
            length = dist(a, b)
            if length < 20:
                continue
            d = norm(sub(b, a))
            if abs(d[0]) > 0.01 and abs(d[1]) > 0.01:
                continue  # a rounded corner
            line = a[0] if abs(d[0]) < 0.01 else a[1]
            line = round(line / G) * G
            for k in range(int(length // 16)):
                along = add(a, mul(d, 8 + 16 * k))
                across = along[1] if abs(d[0]) < 0.01 else along[0]
                if abs(across - round(across / G) * G) < 22:
                    continue  # at a crossing
                for side in (-12.8, 12.8):
                    p = (line + side, along[1]) if abs(d[0]) < 0.01 else (along[0], line + side)
                    if abs(p[0]) > PLAY_HALF["city"] - 8 or abs(p[1]) > PLAY_HALF["city"] - 8:
                        continue
                    if any(dist(p, q) < 16 for q in stops) or any(dist(p, q) < 14 for q in taken):
                        continue
                    if not clear_of_legs(p, legs, 4.5):
                        continue
                    taken.append(p)
                    out.append({"kind": "tree", "position": [round(p[0], 2), 0, round(p[1], 2)],
                                "size": [3.0, round(rng.uniform(7, 10), 1), 3.0]})
    return out


def inside_world(mode, p, margin):
    half = 3 * G if mode == "city" else 450
    return abs(p[0]) <= half - margin and abs(p[1]) <= half - margin


def clear_of_legs(p, legs, margin):
    for leg in legs:
        for a, b in zip(leg, leg[1:]):
            if segment_distance(p, a, b) < margin:
                return False
    return True


def segment_distance(p, a, b):
    ab = sub(b, a)
    denom = ab[0] ** 2 + ab[1] ** 2
    t = 0 if denom == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / denom))
    return dist(p, add(a, mul(ab, t)))


def segment_intersection(a, b, c, d):
    r, s = sub(b, a), sub(d, c)
    den = r[0] * s[1] - r[1] * s[0]
    if abs(den) < 1e-9:
        return None
    t = ((c[0] - a[0]) * s[1] - (c[1] - a[1]) * s[0]) / den
    u = ((c[0] - a[0]) * r[1] - (c[1] - a[1]) * r[0]) / den
    if 0 <= t <= 1 and 0 <= u <= 1:
        return add(a, mul(r, t))
    return None


def crossings(loop, legs):
    found = []
    closed = loop + [loop[0]]
    for c, d in zip(closed, closed[1:]):
        for leg in legs:
            for a, b in zip(leg, leg[1:]):
                p = segment_intersection(a, b, c, d)
                if p and all(dist(p, q) > 30 for q in found):
                    found.append(p)
    return found


def block_loop(i, j, lane=-4.0, speed=9.0, pointer=0):
    """A loop around city block (i, j) on the lane just inside its roads, clockwise."""
    x0, z0 = -240 + i * G, -240 + j * G
    x1, z1 = x0 + G, z0 + G
    return {"points": [(x0 - lane, z0 - lane), (x0 - lane, z1 + lane), (x1 + lane, z1 + lane), (x1 + lane, z0 - lane)],
            "speed": speed, "pointer": pointer}


def ring(points, speed=10.0, pointer=0):
    return {"points": points, "speed": speed, "pointer": pointer}


def spinner(x, z, height=8.0, rate=45.0):
    return {"kind": "spinner", "position": [x, height, z], "size": [6, 1, 1], "spin": [0, rate, 0]}


def fountain(x, z):
    return {"kind": "pond", "position": [x, 0.3, z], "size": [8, 0.6, 8], "scroll": 0.4}


# City routes run on the road centre lines at multiples of 80 (stops sit between corners).
CITY = [
    # 0: single stop, the long tour of the outer avenues.
    Level("city", 0, [(-240, -200), (-240, 240), (240, 240), (240, -40), (240, -240), (-80, -240), (-80, 80), (0, 80),
                      (40, 80)], [3, 8],
          traffic=[block_loop(2, 1)], scenery=[spinner(-200, -200), fountain(-200, 200)]),
    # 1: two stops, short hop through the centre.
    Level("city", 1, [(-80, -240), (-80, -40), (-80, 0), (80, 0), (80, 40), (80, 160), (160, 160), (160, 120),
                      (160, 80)], [1, 4, 8], traffic=[block_loop(1, 3), block_loop(4, 1)],
          scenery=[spinner(40, 40), fountain(-40, -40)]),
    Level("city", 2, [(0, -200), (0, -80), (160, -80), (160, -40), (160, 80), (0, 80), (-40, 80), (-160, 80),
                      (-160, 160), (-160, 200)], [3, 6, 9], traffic=[block_loop(3, 2), block_loop(1, 1)],
          scenery=[spinner(120, 40)]),
    Level("city", 3, [(240, -200), (240, 0), (240, 40), (240, 160), (0, 160), (0, -80), (-160, -80), (-160, -160),
                      (-120, -160)], [2, 8], traffic=[block_loop(4, 4), block_loop(2, 2)],
          scenery=[spinner(200, 120), fountain(-120, -120)]),
    Level("city", 4, [(-240, 200), (-240, 80), (-240, 40), (-240, -160), (-80, -160), (-80, -120), (-80, 80),
                      (80, 80), (80, -80), (120, -80)], [2, 5, 9],
          traffic=[block_loop(1, 4), block_loop(3, 1), block_loop(4, 3)], scenery=[spinner(-200, 0)]),
    Level("city", 5, [(80, 240), (80, 0), (80, -40), (80, -160), (-80, -160), (-80, 0), (-80, 40), (-80, 240),
                      (80, 240), (120, 240)], [2, 6, 9],
          traffic=[block_loop(0, 0), block_loop(4, 4), block_loop(2, 3)], scenery=[spinner(120, -120)]),
    Level("city", 6, [(-160, -240), (-160, -120), (-160, -80), (0, -80), (0, 240), (160, 240), (160, 0), (240, 0),
                      (240, -80), (200, -80)], [1, 9],
          traffic=[block_loop(0, 4), block_loop(3, 0), block_loop(5, 2), block_loop(1, 2)],
          scenery=[spinner(-120, -120), fountain(40, 200)]),
    Level("city", 7, [(240, 200), (240, 160), (0, 160), (0, 120), (0, -80), (-160, -80), (-160, 0), (-160, 40),
                      (-160, 240), (0, 240), (40, 240)], [3, 7, 10],
          traffic=[block_loop(4, 3), block_loop(0, 0), block_loop(2, 5), block_loop(3, 1)],
          scenery=[spinner(200, 200)]),
    # 8: single stop, a long way round by the west, in the time the countdown gives with room to spare.
    Level("city", 8, [(-240, -240), (-240, -200), (-240, 0), (-240, 240), (-80, 240), (-80, 0), (80, 0), (80, 160),
                      (240, 160), (240, -80), (80, -80), (40, -80)], [1, 11],
          traffic=[block_loop(1, 1), block_loop(3, 3), block_loop(4, 0), block_loop(1, 4), block_loop(5, 5)],
          scenery=[spinner(-200, -120), fountain(160, 200)]),
    # 9: single stop, the longest: two laps of the avenues with a cross-town run between.
    Level("city", 9, [(240, -200), (240, -160), (240, 240), (-240, 240), (-240, -240), (160, -240), (160, -80),
                      (40, -80), (0, -80)], [1, 8],
          traffic=[block_loop(1, 0), block_loop(4, 4), block_loop(0, 3), block_loop(2, 2), block_loop(5, 1)],
          scenery=[spinner(200, -200), fountain(-200, 200)]),
]

# Off-road routes cross open ground; ponds sit beside them and count as water.
OFFROAD = [
    Level("offroad", 0, [(-380, -430), (-380, -100), (-380, 0), (-200, 250), (150, 380), (380, 150), (380, -300),
                         (250, -300), (200, -300)], [2, 8],
          ponds=[(-340, -200, 30, 40), (0, 280, 60, 30), (200, -250, 40, 40)],
          scenery=[spinner(-300, -300, 10, 30)],
          # The scripted drive of the end-to-end tests turns out of the first bay and heads straight
          # for the drop-off across the open ground.
          open_ways=[((-400, 0), (200, -297)), ((-377, -30), (-340, 30))]),
    Level("offroad", 1, [(-100, -400), (-100, -150), (-100, -120), (50, 0), (200, 50), (300, 50)], [2, 5],
          ponds=[(-150, -60, 40, 30)], scenery=[spinner(0, -200, 10, 30)]),
    Level("offroad", 2, [(300, -400), (300, -150), (300, -100), (150, 50), (-50, 150), (-150, 150)], [2, 5],
          ponds=[(230, 50, 50, 40)], traffic=[ring([(0, -250), (150, -250), (150, -150), (0, -150)])]),
    Level("offroad", 3, [(-400, 300), (-150, 300), (-100, 300), (50, 200), (150, 0), (150, -150), (80, -250),
                         (40, -260)], [2, 7], ponds=[(-60, 200, 40, 40), (220, -80, 40, 60)],
          traffic=[ring([(-300, -100), (-150, -100), (-150, 50), (-300, 50)])]),
    Level("offroad", 4, [(420, 300), (200, 300), (150, 300), (0, 150), (-150, 150), (-300, 0), (-300, -200),
                         (-260, -250)], [2, 7], ponds=[(80, 300, 40, 40), (-200, 20, 40, 40)],
          traffic=[ring([(100, -100), (250, -100), (250, -250), (100, -250)])]),
    Level("offroad", 5, [(-350, 0), (-200, 0), (-150, 0), (0, 100), (200, 100), (250, 100), (350, -50),
                         (250, -250), (100, -300), (60, -300)], [2, 5, 9],
          ponds=[(-100, -60, 40, 40), (320, 80, 30, 40)], traffic=[ring([(-300, 250), (-100, 250), (-100, 150),
                                                                       (-300, 150)])]),
    Level("offroad", 6, [(0, -400), (0, -250), (0, -200), (-200, -50), (-300, 150), (-300, 200), (-100, 350),
                         (150, 300), (300, 150), (300, 100)], [2, 5, 9],
          ponds=[(80, -150, 60, 40), (-260, 330, 40, 40)],
          traffic=[ring([(100, 0), (250, 0), (250, -150), (100, -150)]),
                   ring([(-150, 100), (-50, 100), (-50, 200), (-150, 200)])]),
    Level("offroad", 7, [(400, 400), (250, 400), (200, 400), (0, 300), (-200, 300), (-350, 150), (-350, 0),
                         (-350, -50), (-150, -200), (-100, -200)], [2, 7, 9],
          ponds=[(100, 380, 40, 30), (-270, 60, 30, 50)],
          traffic=[ring([(-100, 0), (100, 0), (100, 150), (-100, 150)]),
                   ring([(150, -100), (300, -100), (300, 50), (150, 50)])]),
    Level("offroad", 8, [(-400, 380), (-400, 300), (-400, -380), (0, -380), (40, -380), (380, -380), (380, 110),
                         (380, 150)], [1, 4, 7],
          ponds=[(-340, 0, 40, 80), (0, -330, 80, 30), (330, 0, 40, 80)],
          traffic=[ring([(-150, -100), (100, -100), (100, 150), (-150, 150)]),
                   ring([(150, 100), (300, 100), (300, 250), (150, 250)])]),
    Level("offroad", 9, [(380, -440), (380, -340), (380, 380), (-240, 380), (-280, 380), (-380, 380), (-380, -140),
                         (-380, -180)], [1, 4, 7],
          ponds=[(330, 0, 40, 80), (-330, 0, 40, 80), (0, 330, 80, 40)],
          traffic=[ring([(-150, -200), (100, -200), (100, 50), (-150, 50)]),
                   ring([(-100, 150), (100, 150), (100, 250), (-100, 250)])]),
]


# Per level: time of day, weather, sky (None: the time of day's), where the route runs, and
# more traffic on the busy levels (light: 1-2 loops, medium: 3-4, heavy: 5 or more).
LOOKS = {
    ("city", 0): ("day", "clear", None, "round the outer avenues of the whole town"),
    ("city", 1): ("day", "clear", None, "a short hop through the centre"),
    ("city", 2): ("dawn", "clear", None, "from the south side to the north-west corner"),
    ("city", 3): ("dusk", "clear", None, "up the east avenue, across and down to the south-west"),
    ("city", 4): ("day", "rain", None, "down the west side and back through the middle"),
    ("city", 5): ("night", "clear", None, "north to south in the middle and back up the west"),
    ("city", 6): ("day", "fog", None, "from the south-west across to the east end"),
    ("city", 7): ("dusk", "rain", None, "from the north-east across to the west and the north avenue"),
    ("city", 8): ("night", "rain", None, "the long way round by the west and the south"),
    ("city", 9): ("dawn", "fog", None, "two laps of the avenues, then across the town"),
    ("offroad", 0): ("day", "clear", ([0.45, 0.6, 0.85], [0.95, 0.82, 0.62]), "the whole plain, west to east"),
    ("offroad", 1): ("dawn", "clear", None, "from the south to the middle and east"),
    ("offroad", 2): ("day", "clear", None, "from the south-east up to the middle"),
    ("offroad", 3): ("dusk", "clear", None, "from the north-west down to the south"),
    ("offroad", 4): ("day", "fog", None, "from the north-east round to the south-west"),
    ("offroad", 5): ("night", "clear", None, "west to east, then down to the south"),
    ("offroad", 6): ("dawn", "rain", None, "from the south up the west to the north-east"),
    ("offroad", 7): ("dusk", "fog", None, "from the north-east corner to the west and back"),
    ("offroad", 8): ("day", "rain", None, "round three edges of the plain"),
    ("offroad", 9): ("night", "rain", None, "up the east edge, along the north, down the west"),
}
MORE_TRAFFIC = {
    ("city", 4): [block_loop(0, 0), block_loop(5, 5), block_loop(2, 2)],
    ("city", 7): [block_loop(5, 0), block_loop(1, 3)],
    ("city", 8): [block_loop(0, 2), block_loop(3, 5)],
    ("city", 9): [block_loop(3, 5), block_loop(1, 2)],
    ("offroad", 1): [ring([(150, -350), (350, -350), (350, -200), (150, -200)])],
    ("offroad", 8): [ring([(-300, 200), (-150, 200), (-150, 300), (-300, 300)])],
}


def traffic_word(loops):
    return "none" if loops == 0 else "light" if loops <= 2 else "medium" if loops <= 4 else "heavy"


def main():
    os.makedirs(LEVELS, exist_ok=True)
    for level in CITY + OFFROAD:
        key = (level.mode, level.index)
        level.time, level.weather, level.sky, level.where = LOOKS[key]
        level.traffic_loops = list(level.traffic_loops) + MORE_TRAFFIC.get(key, [])
        doc = level.build()
        path = os.path.join(LEVELS, f"{level.mode}-{level.index}.json")
        with open(path, "w") as out:
            json.dump(doc, out, indent=1)
            out.write("\n")
        loops = len(level.traffic_loops)
        print(f"| {level.mode} | {level.index + 1} | {level.time} | {level.weather} | {traffic_word(loops)} ({loops}) "
              f"| {level.where} | {level.length:.0f} m |")


if __name__ == "__main__":
    main()
