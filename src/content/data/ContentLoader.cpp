/*
 * Turns the JSON files of the data folder into the content structs and refuses values outside
 * their allowed ranges. Each public reader hands a callback to ReadFile, which opens and parses
 * the file and turns an exception thrown while reading into the returned text; no text means
 * success. Small readers take one node each and are combined into larger ones. Whether the entries
 * of a level fit together is left to CheckLevel, which LoadContent calls after each level and
 * which needs the world read first.
 */
#include "content/data/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "content/data/ContentCheck.h"
#include "content/data/DataNode.h"
#include "content/data/WorldGeometry.h"
#include "platform/os/BoundedFile.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr size_t kMaxFileBytes = size_t{4} << 20;  // far above any level; refuses runaway files

// Names a file for messages, starting at the last part of the data folder. A folder given as
// "data/" has an empty last part, so its parent is taken; "data" and "data/" both give
// "data/levels/city-3.json".
std::string Label(const fs::path& dataDir, const fs::path& relative) {
  fs::path base = dataDir.lexically_normal();
  if (base.filename().empty()) base = base.parent_path();
  return (base.filename() / relative).generic_string();
}

/// Parses one file; the callback reads the document. Any problem becomes the returned text.
std::optional<std::string> ReadFile(const fs::path& dataDir, const fs::path& relative,
                                    const std::function<void(const DataNode&)>& read) {
  const std::string label = Label(dataDir, relative);
  const fs::path full = dataDir / relative;
  std::error_code ec;
  // With an error code this test does not throw, and a path that cannot be examined also counts as
  // missing.
  if (!fs::exists(full, ec)) return label + ": missing file";
  std::string text;
  if (std::optional<std::string> problem = engine::ReadBoundedFile(full, kMaxFileBytes, text))
    return label + ": the file " + *problem;
  // Bad JSON comes back as a discarded value instead of an exception, so it must be tested for
  // before the document is read.
  json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return label + ": not valid JSON";
  try {
    // The node was given the label, so a DataError's text is returned as it stands, while other
    // exceptions get the label put in front. Whatever the callback stored before failing stays in
    // the caller's struct.
    read(DataNode(document, label));
  } catch (const DataError& error) {
    return std::string(error.what());
  } catch (const std::exception& error) {
    return label + ": " + error.what();
  }
  return std::nullopt;
}

Pose ReadPose(const DataNode& node) { return {node.Field("position").Vector(), node.NumberOr("yaw", 0)}; }

engine::Vec3 ReadPositiveSize(const DataNode& node) {
  engine::Vec3 size = node.Vector();
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) node.Fail("expected a size above 0 along every axis");
  return size;
}

Box ReadBox(const DataNode& node) {
  return {node.Field("position").Vector(), ReadPositiveSize(node.Field("size")), node.NumberOr("yaw", 0)};
}

// A missing key means an empty list; a key that is present is read just like a required list.
template <class T>
std::vector<T> OptionalList(const DataNode& node, std::string_view key,
                            const std::function<T(const DataNode&)>& readOne) {
  return node.Has(key) ? node.List<T>(key, readOne) : std::vector<T>{};
}

/// One of a fixed set of names, read as its value; anything else is refused with the choices.
template <class E, size_t N>
E ReadChoice(const DataNode& node, const std::pair<const char*, E> (&choices)[N], std::string_view what) {
  // The match is exact: "Tree" as a kind fails with unknown kind "Tree" (spinner, pond, hill,
  // tree, rock). The list of choices is complete by then, because the loop went through them all.
  const std::string name = node.Text();
  std::string known;
  for (const auto& [text, value] : choices) {
    if (name == text) return value;
    known += (known.empty() ? "" : ", ") + std::string(text);
  }
  // No return follows, so the function relies on Fail leaving by an exception.
  node.Fail("unknown " + std::string(what) + " \"" + name + "\" (" + known + ")");
}

Scenery ReadScenery(const DataNode& node) {
  Scenery scenery;
  static constexpr std::pair<const char*, SceneryKind> kKinds[] = {{"spinner", SceneryKind::Spinner},
                                                                   {"pond", SceneryKind::Pond},
                                                                   {"hill", SceneryKind::Hill},
                                                                   {"tree", SceneryKind::Tree},
                                                                   {"rock", SceneryKind::Rock}};
  scenery.kind = ReadChoice(node.Field("kind"), kKinds, "kind");
  // Position, size and yaw stand beside "kind" in the same node, not in a box of their own.
  scenery.box = ReadBox(node);
  if (node.Has("spin")) scenery.spin = node.Field("spin").Vector();
  scenery.scroll = node.NumberOr("scroll", 0.5f);
  return scenery;
}

TrafficLoop ReadTraffic(const DataNode& node) {
  TrafficLoop loop;
  loop.waypoints = node.List<engine::Vec3>("waypoints", [](const DataNode& n) { return n.Vector(); });
  loop.speed = node.NumberOr("speed", 8);
  // The fallback is 8, so a speed below 0 was written in the file and the field blamed here
  // exists.
  if (loop.speed < 0) node.Field("speed").Fail("expected a speed of 0 or more");
  // This only bounds the number; CheckTraffic later tests whether it names a waypoint of the loop.
  loop.pointer = node.Has("pointer") ? node.Field("pointer").Integer(0, 1'000'000) : 0;
  loop.color = node.Has("color") ? node.Field("color").Colour() : engine::Color{0.8f, 0.2f, 0.2f, 1};
  return loop;
}

Atmosphere ReadAtmosphere(const DataNode& node) {
  static constexpr std::pair<const char*, TimeOfDay> kTimes[] = {
      {"dawn", TimeOfDay::Dawn}, {"day", TimeOfDay::Day}, {"dusk", TimeOfDay::Dusk}, {"night", TimeOfDay::Night}};
  static constexpr std::pair<const char*, Weather> kWeathers[] = {
      {"clear", Weather::Clear}, {"fog", Weather::Fog}, {"rain", Weather::Rain}};
  Atmosphere atmosphere;
  if (node.Has("timeOfDay")) atmosphere.timeOfDay = ReadChoice(node.Field("timeOfDay"), kTimes, "time of day");
  if (node.Has("weather")) atmosphere.weather = ReadChoice(node.Field("weather"), kWeathers, "weather");
  // Refusing one colour without the other lets the next test look at "skyTop" alone.
  if (node.Has("skyTop") != node.Has("skyHorizon"))
    node.Fail("expected both \"skyTop\" and \"skyHorizon\", or neither");
  if (node.Has("skyTop")) {
    atmosphere.customSky = true;
    atmosphere.skyTop = node.Field("skyTop").Colour();
    atmosphere.skyHorizon = node.Field("skyHorizon").Colour();
  }
  return atmosphere;
}

// Keeps x and z and drops the height. An area without width is refused too, such as one from x =
// 10 to x = 10.
Area ReadArea(const DataNode& node) {
  const engine::Vec3 low = node.Field("min").Vector(), high = node.Field("max").Vector();
  if (low.x >= high.x || low.z >= high.z) node.Fail("expected \"min\" below \"max\" along x and z");
  return {low.x, low.z, high.x, high.z};
}

// Passengers, waiting places, stops, arrows and the guide are required keys, and CheckLevel judges
// their lengths. The lists read through OptionalList may be left out, as may "environment", which
// then keeps the defaults of Atmosphere.
void ReadLevelDocument(const DataNode& root, LevelData& level) {
  level.start = ReadPose(root.Field("start"));
  level.driver = ReadPose(root.Field("driver"));
  level.passengers = root.List<Passenger>("passengers", [](const DataNode& n) {
    return Passenger{n.Field("name").Text(), n.Has("color") ? n.Field("color").Colour() : engine::Color{}};
  });
  level.waitingPlaces = root.List<Pose>("waitingPlaces", ReadPose);
  level.stops = root.List<Pose>("stops", ReadPose);
  level.arrows = root.List<engine::Vec3>("arrows", [](const DataNode& n) { return n.Vector(); });
  level.coinBoxes = OptionalList<engine::Vec3>(root, "coinBoxes", [](const DataNode& n) { return n.Vector(); });
  level.checkpoints = OptionalList<Pose>(root, "checkpoints", ReadPose);
  level.water = OptionalList<Box>(root, "water", ReadBox);
  level.hazards = OptionalList<Hazard>(root, "hazards", [](const DataNode& n) {
    return Hazard{ReadBox(n), n.FlagOr("trigger", true)};
  });
  level.traffic = OptionalList<TrafficLoop>(root, "traffic", ReadTraffic);
  level.stoppingZones = OptionalList<StoppingZone>(root, "stoppingZones", [](const DataNode& n) {
    return StoppingZone{n.Field("mover").Integer(0, 1'000'000), ReadBox(n)};
  });
  level.scenery = OptionalList<Scenery>(root, "scenery", ReadScenery);
  if (root.Has("environment")) level.atmosphere = ReadAtmosphere(root.Field("environment"));
  // The outer entries are legs and the inner ones their points, so [[a, b], [b, c]] gives two legs
  // of two points each.
  level.legs = root.List<std::vector<engine::Vec3>>("guide", [](const DataNode& leg) {
    std::vector<engine::Vec3> points;
    for (size_t i = 0; i < leg.Size(); ++i) points.push_back(leg.At(i).Vector());
    return points;
  });
}

fs::path LevelRelativePath(Mode mode, int index) {
  return fs::path("levels") / ((mode == Mode::City ? "city-" : "offroad-") + std::to_string(index) + ".json");
}

// The "bars" and "tuning" blocks must both be there. Each bar must be written and lie from 0 to 1,
// ends included, while a tuning value may be left out and then takes its fallback.
VehicleData ReadVehicle(const DataNode& node) {
  VehicleData vehicle;
  vehicle.name = node.Field("name").Text();
  vehicle.color = node.Field("color").Colour();
  vehicle.size = ReadPositiveSize(node.Field("size"));
  vehicle.price = node.Field("price").Integer(0, 1'000'000'000);
  const DataNode bars = node.Field("bars");
  auto bar = [&](std::string_view key) {
    float value = bars.Field(key).Number();
    if (value < 0 || value > 1) bars.Field(key).Fail("expected a bar value from 0 to 1");
    return value;
  };
  vehicle.bars = {bar("speed"), bar("acceleration"), bar("braking"), bar("handling")};
  const DataNode tuning = node.Field("tuning");
  auto positive = [&](std::string_view key, float fallback) {
    float value = tuning.NumberOr(key, fallback);
    if (value <= 0) tuning.Field(key).Fail("expected a value above 0");
    return value;
  };
  // Filled by position, so the order must follow the fields of VehicleTuning; two swapped entries
  // would still compile. The fallbacks repeat that struct's defaults, so a change made only there
  // would not reach loaded vehicles.
  vehicle.tuning = {
      positive("topSpeed", 18),           positive("acceleration", 6),   positive("brakeDeceleration", 14),
      positive("maxSteerAngle", 35),      positive("wheelBase", 6),      positive("grip", 8),
      positive("topSpeedSteerAngle", 8),  positive("steerRate", 2.5f),   positive("reverseTopSpeed", 6),
      positive("reverseAcceleration", 4), positive("fuelPerUnit", 0.04f)};
  return vehicle;
}

std::vector<std::string> TextList(const DataNode& node, std::string_view key) {
  return node.List<std::string>(key, [](const DataNode& n) { return n.Text(); });
}

/// Outward addresses must be web addresses: anything else could make the opener run something.
std::string ReadAddress(const DataNode& node) {
  std::string address = node.Text();
  // Holds the length of the matching scheme, or 0 when neither matches. Searching backwards from
  // position 0 can only match at the very start, and case counts.
  const size_t scheme = address.rfind("https://", 0) == 0 ? 8 : address.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0) node.Fail("expected an http(s) address");
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not seen as negative and refused
  // along with the control characters.
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7f) node.Fail("expected an address without spaces or control characters");
  // The authority runs to the first '/', '?' or '#'; without user and port it must name a host.
  std::string authority = address.substr(scheme, address.find_first_of("/?#", scheme) - scheme);
  // User and port are cut in turn, so "me@:80" becomes ":80" and then nothing, and is refused for
  // having no host.
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  // A ']' after the last colon means that the colon belongs to a bracketed IPv6 host such as
  // "[::1]", so nothing is cut there.
  if (size_t colon = authority.rfind(':');
      colon != std::string::npos && authority.find(']', colon) == std::string::npos)
    authority.erase(colon);
  if (authority.empty()) node.Fail("expected an address with a host");
  return address;
}

}  // namespace

std::string LevelFileLabel(const fs::path& dataDir, Mode mode, int index) {
  return Label(dataDir, LevelRelativePath(mode, index));
}

std::optional<std::string> ReadLevel(const fs::path& dataDir, Mode mode, int index, LevelData& out) {
  // Starting from a fresh level keeps entries of an earlier read out. File, mode and index are set
  // before reading, so they hold even when the read fails.
  out = LevelData{};
  out.file = LevelFileLabel(dataDir, mode, index);
  out.mode = mode;
  out.index = index;
  return ReadFile(dataDir, LevelRelativePath(mode, index), [&](const DataNode& root) { ReadLevelDocument(root, out); });
}

std::optional<std::string> ReadVehicles(const fs::path& dataDir, std::vector<VehicleData>& out) {
  return ReadFile(dataDir, "vehicles.json", [&](const DataNode& root) {
    out = root.List<VehicleData>("vehicles", ReadVehicle);
    // Must stand before the price test, because front() needs a list that is not empty.
    if (out.empty()) root.Field("vehicles").Fail("expected at least one vehicle");
    if (out.front().price != 0) root.Field("vehicles").At(0).Field("price").Fail("the first vehicle must be free");
  });
}

/// One line for each level of each mode, under "city" and "offroad".
void ReadPerLevel(const DataNode& node, std::vector<std::string>& city, std::vector<std::string>& offroad) {
  // An index in either list is the level number within its mode, which is why the length must
  // match exactly.
  city = TextList(node, "city");
  offroad = TextList(node, "offroad");
  if (city.size() != kLevelsPerMode) node.Field("city").Fail("expected one line per level (10)");
  if (offroad.size() != kLevelsPerMode) node.Field("offroad").Fail("expected one line per level (10)");
}

std::optional<std::string> ReadTexts(const fs::path& dataDir, Texts& out) {
  return ReadFile(dataDir, "texts.json", [&](const DataNode& root) {
    ReadPerLevel(root.Field("objectives"), out.cityObjectives, out.offroadObjectives);
    ReadPerLevel(root.Field("levelNames"), out.cityNames, out.offroadNames);
    const DataNode links = root.Field("links");
    out.storePage = ReadAddress(links.Field("storePage"));
    const DataNode promoted = links.Field("promotedGames");
    // Tested before the loop, which asks for exactly as many entries as the fixed array holds.
    if (promoted.Size() != out.promotedGames.size()) promoted.Fail("expected 4 addresses");
    for (size_t i = 0; i < out.promotedGames.size(); ++i) out.promotedGames[i] = ReadAddress(promoted.At(i));
    out.privacyPolicy = ReadAddress(links.Field("privacyPolicy"));
    out.socialPage = ReadAddress(links.Field("socialPage"));
    out.videoChannel = ReadAddress(links.Field("videoChannel"));
    out.levelAdCard = ReadAddress(links.Field("levelAdCard"));
  });
}

std::optional<std::string> ReadMenu(const fs::path& dataDir, MenuData& out) {
  return ReadFile(dataDir, "menu.json", [&](const DataNode& root) {
    out.promotionPictures = TextList(root, "promotionPictures");
    out.menuTracks = TextList(root, "menuTracks");
    out.radioTracks = TextList(root, "radioTracks");
    // These are lower limits; longer lists are kept whole.
    if (out.promotionPictures.empty()) root.Field("promotionPictures").Fail("expected at least one picture");
    if (out.menuTracks.size() < 2) root.Field("menuTracks").Fail("expected at least two tracks");
    if (out.radioTracks.size() < 5) root.Field("radioTracks").Fail("expected at least five tracks");
  });
}

std::optional<std::string> ReadWorld(const fs::path& dataDir, WorldData& out) {
  return ReadFile(dataDir, "world.json", [&](const DataNode& root) {
    const DataNode city = root.Field("city");
    out.cityBlocks = city.Field("blocks").Integer(1, 40);
    auto positive = [](const DataNode& node) {
      float value = node.Number();
      if (value <= 0) node.Fail("expected a value above 0");
      return value;
    };
    out.cityBlockSize = positive(city.Field("blockSize"));
    out.cityPlayArea = ReadArea(city.Field("playArea"));
    out.cityRoadWidth = positive(city.Field("roadWidth"));
    out.citySidewalk = positive(city.Field("sidewalk"));
    // A block runs between road centre lines, so half a road and one sidewalk go off at either
    // side. With a road of 16, sidewalks of 6 and a block of 80, 28 is taken and 52 remains. A
    // remainder of exactly 0 is refused too.
    if (out.cityRoadWidth + 2 * out.citySidewalk >= out.cityBlockSize)
      city.Fail("roads and sidewalks leave no room for buildings");
    const DataNode offroad = root.Field("offroad");
    out.offroadSize = positive(offroad.Field("size"));
    out.offroadPlayArea = ReadArea(offroad.Field("playArea"));
    out.offroadHills = OptionalList<Scenery>(offroad, "hills", ReadScenery);
    // Comes last because the extent of the ground is taken from the world just read.
    for (Mode mode : {Mode::City, Mode::Offroad}) {
      const Area& area = out.PlayArea(mode);
      const float reach = GroundHalfExtent(out, mode) - kEdgeDepth;
      // The largest of the four values is how far the area reaches from the centre along an axis:
      // from -100 to 300 it is 300. The comparison uses the exact limit; only the message rounds
      // it.
      if (std::max({-area.minX, -area.minZ, area.maxX, area.maxZ}) > reach)
        (mode == Mode::City ? city : offroad)
            .Field("playArea")
            .Fail("the play area and its edge must lie on the ground (within " + std::to_string(std::lround(reach)) +
                  " of the centre)");
    }
  });
}

// Stops at the first problem, unlike CheckContent, which gathers them all, so the result holds
// either the whole content or one error text. The world is read before the levels because each of
// them is checked against it.
LoadResult LoadContent(const fs::path& dataDir) {
  Content content;
  auto fail = [](std::string error) { return LoadResult{std::nullopt, std::move(error)}; };
  if (auto error = ReadWorld(dataDir, content.world)) return fail(*error);
  if (auto error = ReadVehicles(dataDir, content.vehicles)) return fail(*error);
  if (auto error = ReadTexts(dataDir, content.texts)) return fail(*error);
  if (auto error = ReadMenu(dataDir, content.menu)) return fail(*error);
  for (Mode mode : {Mode::City, Mode::Offroad}) {
    auto& levels = mode == Mode::City ? content.city : content.offroad;
    // Sized up front so that each level is read straight into the place that matches its number.
    levels.resize(kLevelsPerMode);
    for (int index = 0; index < kLevelsPerMode; ++index) {
      if (auto error = ReadLevel(dataDir, mode, index, levels[index])) return fail(*error);
      auto problems = CheckLevel(levels[index], content.world);
      if (!problems.empty()) return fail(problems.front());
    }
  }
  return LoadResult{std::move(content), {}};
}

}  // namespace content
