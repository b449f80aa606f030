/*
 * Turns mission JSON into checked Mission_File values, from a string, a file or a whole folder.
 * Read_Campaign sorts a folder's files and hands each to Read_Mission_File, which passes the bytes
 * to Read_Mission; that parses them and walks the document with Read_Root and one reader per
 * section. The readers wrap values in Nodes, whose checks report to Refuse through a per-thread
 * pointer instead of returning errors. Read_Mission sets that pointer before the walk, clears it
 * afterwards, and discards the mission when a fault was noted.
 */
#include "content/missions/mission_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/missions/unit_table.h"

namespace sortie::content {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Files larger than this are not missions; reading stops before memory does.
constexpr std::uintmax_t kMax_File_Bytes = 1 << 20;

// The first fault found in the file being read. Reading goes on past it on
// safe stand-in values (no exceptions: the page's build has none), and only
// the first is reported.
struct Refusal {
  bool found = false;
  std::string path;
  std::string what;
};
// Points at the Refusal on Read_Mission's stack while Read_Root runs and is null otherwise. Being
// per thread, reads on different threads do not mix their faults.
thread_local Refusal* current_refusal = nullptr;

void Refuse(const std::string& path, std::string what) {
  if (current_refusal && !current_refusal->found) *current_refusal = {true, path, std::move(what)};
}

// Static because Node keeps a reference to its value: a Node for an absent member needs a null
// that outlives the call.
const json& Null_Value() {
  static const json null;
  return null;
}

// Escapes a key for a JSON pointer, where '/' separates the steps: "a/b~c" becomes "a~1b~0c". Only
// unknown keys taken from the file need it; the readers' own keys contain neither character.
std::string Pointer_Token(const std::string& key) {
  std::string token;
  for (char c : key) {
    if (c == '~') token += "~0";
    else if (c == '/') token += "~1";
    else token += c;
  }
  return token;
}

// Stream formatting drops trailing zeros, so a limit reads "4000" where std::to_string would give
// "4000.000000".
std::string Shown(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// One value of the file and where it stands in it, with the checks that
// refuse it when it is not what the schema wants.
class Node {
 public:
  // Keeps a reference to the value, not a copy, so the parsed document has to outlive every Node
  // made from it.
  Node(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  const json& Value() const { return value_; }

  // Refuses any member not in `allowed`.
  void Only(std::initializer_list<const char*> allowed) const {
    // Expect_Object only notes the fault and returns, so the type is tested again before the
    // members are walked.
    Expect_Object();
    if (!value_.is_object()) return;
    for (const auto& item : value_.items()) {
      const std::string key = item.key();
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
        std::string known;
        for (const char* a : allowed) known += std::string(known.empty() ? "" : ", ") + a;
        Refuse(path_ + "/" + Pointer_Token(key), "unknown member (allowed here: " + known + ")");
      }
    }
  }
  // Answers false for a value that is not an object, after refusing it, so an optional member then
  // falls back to its default.
  bool Has(const char* key) const {
    Expect_Object();
    return value_.is_object() && value_.contains(key);
  }
  // Never fails outright: an absent member gives a Node on null, with the path it would have had.
  // Whatever is read from that Node is refused too, but "missing" was noted first and is what gets
  // reported.
  Node Member(const char* key) const {
    Expect_Object();
    if (!value_.is_object()) return Node(Null_Value(), path_ + "/" + key);
    const auto found = value_.find(key);
    if (found == value_.end()) {
      Refuse(path_ + "/" + key, "missing");
      return Node(Null_Value(), path_ + "/" + key);
    }
    return Node(*found, path_ + "/" + key);
  }
  // The array's elements as Nodes, each with its index added to the path. A wrong type or too many
  // entries gives an empty list, so callers' loops simply do not run and the work per array stays
  // bounded.
  std::vector<Node> Items(size_t maxCount) const {
    std::vector<Node> items;
    if (!value_.is_array()) {
      Refuse(Where(), "expected an array");
      return items;
    }
    if (value_.size() > maxCount) {
      Refuse(Where(), "more than " + std::to_string(maxCount) + " entries");
      return items;
    }
    for (size_t i = 0; i < value_.size(); ++i) items.emplace_back(value_[i], path_ + "/" + std::to_string(i));
    return items;
  }

  // The limit counts bytes, not characters. Kana take three bytes each in UTF-8, so an 80-byte
  // title holds 26 of them. A string that is too long is refused but still returned whole.
  std::string String(size_t maxLength) const {
    if (!value_.is_string()) {
      Refuse(Where(), "expected a string");
      return {};
    }
    const std::string& s = value_.get_ref<const std::string&>();
    if (s.size() > maxLength) Refuse(Where(), "longer than " + std::to_string(maxLength) + " bytes");
    return s;
  }
  float Number(double lo, double hi) const {
    if (!value_.is_number()) {
      Refuse(Where(), "expected a number");
      return float(lo);
    }
    const double v = value_.get<double>();
    // Tested on the double, before narrowing to float. The negated form also refuses a NaN, for
    // which both comparisons are false.
    if (!(v >= lo && v <= hi)) {
      Refuse(Where(), Shown(v) + " is out of range " + Shown(lo) + ".." + Shown(hi));
      return float(lo);
    }
    return float(v);
  }
  // A number written with a fraction, such as 3.0, is refused here, since the parser stores it as
  // floating point.
  int Integer(int lo, int hi) const {
    if (!value_.is_number_integer()) {
      Refuse(Where(), "expected a whole number");
      return lo;
    }
    // Compared as long long, so a value too wide for int is caught before the cast.
    const auto v = value_.get<long long>();
    if (v < lo || v > hi) {
      Refuse(Where(), std::to_string(v) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
      return lo;
    }
    return int(v);
  }
  bool Boolean() const {
    if (!value_.is_boolean()) {
      Refuse(Where(), "expected true or false");
      return false;
    }
    return value_.get<bool>();
  }
  // Returns exactly `count` values whatever the file holds, with 0 for each one refused, so
  // callers may index the result without checking its size. Ranges are left to the caller.
  std::vector<float> Numbers(size_t count) const {
    std::vector<float> out(count, 0.0f);
    if (!value_.is_array() || value_.size() != count) {
      Refuse(Where(), "expected an array of " + std::to_string(count) + " numbers");
      return out;
    }
    for (size_t i = 0; i < count; ++i) {
      if (!value_[i].is_number()) {
        Refuse(path_ + "/" + std::to_string(i), "expected a number");
        continue;
      }
      const double v = value_[i].get<double>();
      if (!std::isfinite(v)) {
        Refuse(path_ + "/" + std::to_string(i), "expected a finite number");
        continue;
      }
      out[i] = float(v);
    }
    return out;
  }

  // The path as an error line shows it. The root's own path is empty, which would read as nothing.
  std::string Where() const { return path_.empty() ? "/" : path_; }

 private:
  void Expect_Object() const {
    if (!value_.is_object()) Refuse(Where(), "expected an object");
  }
  const json& value_;
  std::string path_;
};

// Optional members read with their defaults.
float Number_Or(const Node& n, const char* key, float fallback, double lo, double hi) {
  // The range applies only to a value from the file; the fallback is returned as it is.
  return n.Has(key) ? n.Member(key).Number(lo, hi) : fallback;
}
bool Boolean_Or(const Node& n, const char* key, bool fallback) { return n.Has(key) ? n.Member(key).Boolean() : fallback; }

// Returns the first choice when nothing matches, so `choices` must not be empty and its first
// entry should be a value the caller can go on with.
std::string One_Of(const Node& n, std::initializer_list<const char*> choices) {
  const std::string s = n.String(64);
  std::string listed;
  for (const char* c : choices) {
    if (s == c) return s;
    listed += std::string(listed.empty() ? "" : ", ") + "'" + c + "'";
  }
  Refuse(n.Where(), "'" + s + "' is not one of " + listed);
  return *choices.begin();
}

float Heading(const Node& n, const char* key = "heading") { return Number_Or(n, key, 0, -360, 360); }

// A point on the map: x and z inside it, the height inside `lo`..`hi`.
Vec3 Map_Point(const Node& n, float lo, float hi) {
  const std::vector<float> v = n.Numbers(3);
  // The axis number doubles as the array index in the path: [5000, 120, 0] under /start/position
  // is refused at /start/position/0.
  for (int axis : {0, 2})
    if (std::abs(v[axis]) > kMap_Half_Size)
      Refuse(n.Path() + "/" + std::to_string(axis), "point outside the map (x and z within ±" + Shown(kMap_Half_Size) + " m)");
  // Equal limits mean one permitted height, which gets its own wording instead of a range such as
  // 0..0.
  if (v[1] < lo || v[1] > hi)
    Refuse(n.Path() + "/1", lo == hi ? "height " + Shown(v[1]) + " must be " + Shown(lo) + " (on the sea)"
                                     : "height " + Shown(v[1]) + " is out of range " + Shown(lo) + ".." + Shown(hi));
  return Vec3(v[0], v[1], v[2]);
}
// From 30 to 1500 m up, for the player's start and the bases.
Vec3 Air_Point(const Node& n) { return Map_Point(n, kFlight_Floor, kFlight_Ceiling); }
// Height exactly 0, for islands and sea props.
Vec3 Sea_Point(const Node& n) { return Map_Point(n, 0, 0); }

// A text in both of the game's languages.
void Read_Text(const Node& n, size_t maxLength, std::string& english, std::string& japanese) {
  n.Only({"en", "ja"});
  for (auto [key, out] : {std::pair{"en", &english}, std::pair{"ja", &japanese}}) {
    // Refused here before Member can do it, so the report says a translation is missing and not
    // just a member.
    if (!n.Has(key)) Refuse(n.Path() + "/" + key, "missing translation");
    *out = n.Member(key).String(maxLength);
    if (out->empty()) Refuse(n.Path() + "/" + key, "missing translation (empty)");
  }
}

// A name that is a scene's and a record's key: letters, digits and '_'.
std::string Scene_Name(const Node& n) {
  const std::string s = n.String(40);
  // Explicit ASCII ranges keep the answer independent of the locale, and make the 40-byte limit
  // equal to 40 letters.
  const bool fits = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!fits) Refuse(n.Where(), "'" + s + "' is not a mission name (1 to 40 letters, digits or '_')");
  return s;
}

std::string Object_Name(const Node& n) {
  const std::string s = n.String(64);
  if (s.empty()) Refuse(n.Where(), "empty name");
  return s;
}

// A unit's template: known, and of the kind the unit is placed as.
std::string Unit_Name(const Node& n, Unit_Kind kind) {
  // The list of valid names goes into both messages. Placing a fighter as a patrol gives
  // "'fighter' is a base unit, not a patrol one (patrol units: bomber)".
  const std::string s = n.String(64);
  const Unit_Template_Entry* entry = Find_Unit_Template(s);
  const std::string known = std::string(" (") + Unit_Kind_Name(kind) + " units: " + Unit_Template_Names(kind) + ")";
  if (!entry) {
    Refuse(n.Where(), "unknown unit '" + s + "'" + known);
    return s;
  }
  if (entry->kind != kind)
    Refuse(n.Where(), "'" + s + "' is a " + Unit_Kind_Name(entry->kind) + " unit, not a " + Unit_Kind_Name(kind) + " one" + known);
  return s;
}

// The presence of "points" chooses the form, and each form permits only its own members. A path
// with both "points" and "radii" is therefore refused instead of one of them being ignored.
Mission_Path Read_Path(const Node& n) {
  Mission_Path path;
  if (n.Has("points")) {
    n.Only({"name", "points", "closed"});
    path.isLoop = false;
    path.name = Object_Name(n.Member("name"));
    const std::vector<Node> points = n.Member("points").Items(256);
    if (points.size() < 2) Refuse(n.Member("points").Path(), "a path needs at least 2 points");
    // Heights start at 0, not at the flight floor, because ships take their paths from the same
    // list as aircraft.
    for (const Node& p : points) path.points.push_back(Map_Point(p, 0, kFlight_Ceiling));
    path.closed = Boolean_Or(n, "closed", true);
    return path;
  }
  n.Only({"name", "centre", "radii", "dip"});
  path.name = Object_Name(n.Member("name"));
  path.centre = Map_Point(n.Member("centre"), 0, kFlight_Ceiling);
  const Node radii = n.Member("radii");
  const std::vector<float> r = radii.Numbers(2);
  for (int i : {0, 1})
    if (r[i] < 10 || r[i] > 3000) Refuse(radii.Path() + "/" + std::to_string(i), Shown(r[i]) + " is out of range 10..3000");
  path.radii = Vec2(r[0], r[1]);
  // The loop reaches furthest at its centre plus or minus each radius, so checking those ends
  // covers the whole lap. A centre at x 3000 with a radius of 1500 reaches 4500 and is refused.
  for (float x : {path.centre.x - r[0], path.centre.x + r[0]})
    if (std::abs(x) > kMap_Half_Size) Refuse(radii.Path() + "/0", "the loop leaves the map (x within ±" + Shown(kMap_Half_Size) + " m)");
  for (float z : {path.centre.z - r[1], path.centre.z + r[1]})
    if (std::abs(z) > kMap_Half_Size) Refuse(radii.Path() + "/1", "the loop leaves the map (z within ±" + Shown(kMap_Half_Size) + " m)");
  path.dip = Number_Or(n, "dip", 0, 0, 500);
  // The height swings by `dip` both ways: 300 with a dip of 50 stays within 250..350, while 100
  // with a dip of 150 would reach -50 and is refused.
  if (path.centre.y - path.dip < 0 || path.centre.y + path.dip > kFlight_Ceiling)
    Refuse(n.Path() + "/dip", "the loop's height leaves 0.." + Shown(kFlight_Ceiling) + " m");
  return path;
}

Mission_Island Read_Island(const Node& n) {
  n.Only({"name", "position", "heading", "shape", "units"});
  Mission_Island island;
  island.name = Object_Name(n.Member("name"));
  island.position = Sea_Point(n.Member("position"));
  island.heading = Heading(n);
  island.shape = n.Has("shape") ? n.Member("shape").Integer(0, 2) : 0;
  if (n.Has("units")) {
    for (const Node& u : n.Member("units").Items(200)) {
      u.Only({"unit", "at", "heading", "counted"});
      Island_Unit unit;
      unit.unit = Unit_Name(u.Member("unit"), Unit_Kind::Ground);
      const Node at = u.Member("at");
      const std::vector<float> xz = at.Numbers(2);
      // Measured as a distance from the island's centre, not per axis: [150, 150] is about 212 m
      // out and is refused although both numbers are below 200.
      if (std::hypot(xz[0], xz[1]) > kIsland_Ground_Radius)
        Refuse(at.Where(), "point off the island (within " + Shown(kIsland_Ground_Radius) + " m of its centre)");
      unit.at = Vec2(xz[0], xz[1]);
      unit.heading = Heading(u);
      unit.counted = Boolean_Or(u, "counted", true);
      island.units.push_back(unit);
    }
  }
  return island;
}

// Ground is left out on purpose of the search, so "ground" in the mission's own unit list is
// refused as an unknown kind.
std::optional<Unit_Kind> Kind_Named(const std::string& s) {
  for (Unit_Kind k : {Unit_Kind::Base, Unit_Kind::Patrol, Unit_Kind::Ship, Unit_Kind::Ace, Unit_Kind::Sea_Prop})
    if (s == Unit_Kind_Name(k)) return k;
  return std::nullopt;
}

// Needs the complete list of paths, so the paths must have been read before any unit.
std::string Path_Name(const Node& n, const std::vector<Mission_Path>& paths) {
  const std::string s = n.String(64);
  if (std::none_of(paths.begin(), paths.end(), [&](const Mission_Path& p) { return p.name == s; }))
    Refuse(n.Where(), "no path named '" + s + "' in /paths");
  return s;
}

// Shared by bases and patrols, the two kinds that are spawners. The interval is checked even when
// respawning is off.
void Read_Respawn(const Node& n, Mission_Unit& unit) {
  unit.respawn = Boolean_Or(n, "respawn", true);
  unit.respawnInterval = Number_Or(n, "respawnInterval", 20, 1, 600);
}

Mission_Unit Read_Unit(const Node& n, const std::vector<Mission_Path>& paths) {
  Mission_Unit unit;
  // The kind is read first because it decides which members are allowed and which templates fit.
  const Node kindNode = n.Member("kind");
  const std::string kindName = kindNode.String(32);
  const std::optional<Unit_Kind> kind = Kind_Named(kindName);
  if (!kind) {
    Refuse(kindNode.Where(), "unknown kind '" + kindName + "' (base, patrol, ship, ace, sea_prop)");
    // Without a kind there is no member list to check against, so the rest of the unit is skipped.
    return unit;
  }
  unit.kind = *kind;
  switch (unit.kind) {
    case Unit_Kind::Base:
      n.Only({"kind", "unit", "name", "position", "heading", "respawn", "respawnInterval", "maxRespawns", "counted"});
      unit.name = n.Has("name") ? Object_Name(n.Member("name")) : "Fighter_Spawner";
      unit.position = Air_Point(n.Member("position"));
      unit.heading = Heading(n);
      Read_Respawn(n, unit);
      unit.maxRespawns = n.Has("maxRespawns") ? n.Member("maxRespawns").Integer(-1, 1000) : -1;
      break;
    case Unit_Kind::Patrol:
      n.Only({"kind", "unit", "name", "path", "speed", "startPosition", "respawn", "respawnInterval", "counted"});
      unit.name = n.Has("name") ? Object_Name(n.Member("name")) : "Bomber_Spawner";
      unit.path = Path_Name(n.Member("path"), paths);
      unit.speed = Number_Or(n, "speed", 40, 1, 300);
      unit.startPosition = Number_Or(n, "startPosition", 0, 0, 100000);
      Read_Respawn(n, unit);
      break;
    case Unit_Kind::Ship:
      n.Only({"kind", "unit", "path", "speed", "startPosition", "counted"});
      unit.path = Path_Name(n.Member("path"), paths);
      // Unlike a patrol's, a ship's speed has no default and must be given; 0 is accepted.
      unit.speed = n.Member("speed").Number(0, 40);
      unit.startPosition = Number_Or(n, "startPosition", 0, 0, 100000);
      break;
    case Unit_Kind::Ace:
      // An ace has no "speed" member, so a file that gives one is refused.
      n.Only({"kind", "unit", "path", "startPosition", "counted"});
      unit.path = Path_Name(n.Member("path"), paths);
      unit.startPosition = Number_Or(n, "startPosition", 0, 0, 100000);
      break;
    case Unit_Kind::Sea_Prop:
      n.Only({"kind", "unit", "position", "heading", "scale"});
      unit.position = Sea_Point(n.Member("position"));
      unit.heading = Heading(n);
      unit.scale = Number_Or(n, "scale", 1, 0.1, 10);
      break;
    case Unit_Kind::Ground: break;  // not a kind of its own: ground units stand on an island
  }
  // Scenery is never counted, so a sea prop has no such member to read.
  if (unit.kind != Unit_Kind::Sea_Prop) unit.counted = Boolean_Or(n, "counted", true);
  // Uses the kind set above, so that a known template of another kind is refused as well.
  unit.unit = Unit_Name(n.Member("unit"), unit.kind);
  return unit;
}

void Read_Objective(const Node& n, Mission_File& mission) {
  // The choices come from Objective_Kind_Name, which keeps the spelling in one place. An unknown
  // kind falls back to destroy_all, the first choice.
  const std::string kind = One_Of(n.Member("kind"), {Objective_Kind_Name(Objective_Kind::Destroy_All),
                                                     Objective_Kind_Name(Objective_Kind::Score_Attack)});
  if (kind == Objective_Kind_Name(Objective_Kind::Destroy_All)) {
    // A time limit or target score here is refused, not silently dropped.
    n.Only({"kind"});
    mission.objective = Objective_Kind::Destroy_All;
    return;
  }
  n.Only({"kind", "timeLimit", "targetScore"});
  mission.objective = Objective_Kind::Score_Attack;
  mission.timeLimit = n.Member("timeLimit").Number(10, 3600);
  mission.data.Target_Score = n.Member("targetScore").Integer(0, 1000000);
}

// The order of reading decides which of several faults is reported, and the paths have to come
// before the units that name them.
Mission_File Read_Root(const Node& root) {
  root.Only({"name", "title", "briefing", "stars", "unlockedBy", "objective", "sky", "weather", "music", "start",
             "islands", "paths", "units"});
  Mission_File m;
  m.data.Scene_Name = Scene_Name(root.Member("name"));
  Read_Text(root.Member("title"), 80, m.data.Scene_Title, m.data.Scene_Title_JPN);
  Read_Text(root.Member("briefing"), 1000, m.data.Description, m.data.Description_JPN);
  m.data.Difficulty = root.Member("stars").Integer(1, 5);
  if (root.Has("unlockedBy")) {
    const Node by = root.Member("unlockedBy");
    // An empty string means the same as leaving the member out. It is tested first because
    // Scene_Name refuses an empty name.
    m.data.Trigger_Scene_Name = by.String(40).empty() ? "" : Scene_Name(by);
  }
  Read_Objective(root.Member("objective"), m);
  // One sky and one sea today: the members are there so files need no edit
  // when more arrive.
  if (root.Has("sky")) m.sky = One_Of(root.Member("sky"), {"day"});
  if (root.Has("weather")) m.weather = One_Of(root.Member("weather"), {"clear"});
  if (root.Has("music")) m.music = One_Of(root.Member("music"), {"mission"});

  const Node start = root.Member("start");
  start.Only({"position", "heading"});
  m.startPosition = Air_Point(start.Member("position"));
  m.startHeading = Heading(start);

  std::set<std::string> islandNames;
  if (root.Has("islands"))
    for (const Node& n : root.Member("islands").Items(50)) {
      m.islands.push_back(Read_Island(n));
      // insert reports false in `second` when the name is already in the set, so the later island
      // is the one refused.
      if (!islandNames.insert(m.islands.back().name).second) Refuse(n.Path() + "/name", "a second island of that name");
    }
  std::set<std::string> pathNames;
  if (root.Has("paths"))
    for (const Node& n : root.Member("paths").Items(100)) {
      m.paths.push_back(Read_Path(n));
      // Units refer to paths by name alone, so a repeated name would leave it open which one is
      // meant.
      if (!pathNames.insert(m.paths.back().name).second) Refuse(n.Path() + "/name", "a second path of that name");
    }
  if (root.Has("units"))
    for (const Node& n : root.Member("units").Items(500)) m.units.push_back(Read_Unit(n, m.paths));
  return m;
}

std::string Without_Prefix(std::string what);

// The library's document builder, keeping the parse error's message instead
// of throwing it.
struct Dom_Reader : nlohmann::detail::json_sax_dom_parser<json> {
  explicit Dom_Reader(json& root) : json_sax_dom_parser(root, /*allow_exceptions=*/false) {}
  // Hides the base class's handler of the same name; the parser calls this one because it is given
  // a Dom_Reader. Returning false stops the parse.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    if (problem.empty()) problem = Without_Prefix(ex.what());
    return false;
  }
  // Stays empty when the parse succeeds, which is how Read_Mission tells the two outcomes apart.
  std::string problem;
};

std::string Without_Prefix(std::string what) {
  // The JSON library puts its own tag in front of the message.
  const size_t tag = what.find("] ");
  // Cuts "[json.exception.parse_error.101] parse error at ..." down to "parse error at ...". A
  // message without the tag is left alone.
  if (!what.empty() && what[0] == '[' && tag != std::string::npos) what = what.substr(tag + 2);
  return what;
}

}  // namespace

const char* Objective_Kind_Name(Objective_Kind kind) {
  switch (kind) {
    case Objective_Kind::Destroy_All: return "destroy_all";
    case Objective_Kind::Score_Attack: return "score_attack";
  }
  return "?";
}

Mission_Reading Read_Mission(const std::string& text, const std::string& fileName) {
  Mission_Reading reading;
  json document;
  Dom_Reader sax(document);
  // Strict means that anything but whitespace after the document is an error too.
  json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, /*strict=*/true);
  if (!sax.problem.empty()) {
    reading.error = fileName + ": not JSON: " + sax.problem;
    return reading;
  }
  Refusal refusal;
  current_refusal = &refusal;
  reading.mission = Read_Root(Node(document, ""));
  // Cleared before returning because `refusal` is a local and the pointer must not outlive it.
  current_refusal = nullptr;
  if (refusal.found) {
    reading.error = fileName + ": " + (refusal.path.empty() ? "/" : refusal.path) + ": " + refusal.what;
    reading.mission = {};
    return reading;
  }
  reading.mission.file = fs::path(fileName).filename().string();
  reading.ok = true;
  return reading;
}

Mission_Reading Read_Mission_File(const fs::path& path) {
  Mission_Reading reading;
  std::error_code ec;
  // The size is asked for before the file is opened, so an oversized one is never loaded. The
  // error_code overload reports a missing file here without throwing.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    reading.error = path.string() + ": cannot be read (" + ec.message() + ")";
    return reading;
  }
  if (size > kMax_File_Bytes) {
    reading.error = path.string() + ": larger than a mission file can be (" + std::to_string(kMax_File_Bytes) + " bytes)";
    return reading;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    reading.error = path.string() + ": cannot be read";
    return reading;
  }
  return Read_Mission(text.str(), path.string());
}

Campaign_Reading Read_Campaign(const fs::path& folder) {
  Campaign_Reading campaign;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // An error ends the loop above early, so the list may be incomplete; no mission is loaded from
  // it.
  if (ec) {
    campaign.errors.push_back(folder.string() + ": the mission folder cannot be read (" + ec.message() + ")");
    return campaign;
  }
  // Directory order is unspecified, and the order matters below: it decides which of two equal
  // names is kept and what counts as an earlier mission.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  for (const fs::path& file : files) {
    ++campaign.filesRead;
    Mission_Reading reading = Read_Mission_File(file);
    if (!reading.ok) {
      campaign.errors.push_back(reading.error);
      continue;
    }
    const Scene_Data& data = reading.mission.data;
    // Searches only the missions accepted so far. If the second file is refused, a third one
    // unlocked by it is refused as well, and a mission cannot be unlocked by itself.
    const auto before = [&](const std::string& name) {
      return std::find_if(campaign.missions.begin(), campaign.missions.end(),
                          [&](const Mission_File& m) { return m.data.Scene_Name == name; });
    };
    if (auto same = before(data.Scene_Name); same != campaign.missions.end()) {
      campaign.errors.push_back(file.string() + ": /name: '" + data.Scene_Name + "' is already the name of " + same->file);
      continue;
    }
    if (!data.Trigger_Scene_Name.empty() && before(data.Trigger_Scene_Name) == campaign.missions.end()) {
      campaign.errors.push_back(file.string() + ": /unlockedBy: no mission before this one is named '" +
                                data.Trigger_Scene_Name + "'");
      continue;
    }
    // `data` refers into the mission moved from here, so it must not be used after this line.
    campaign.missions.push_back(std::move(reading.mission));
  }
  return campaign;
}

}  // namespace sortie::content
