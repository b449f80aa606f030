/*
 * Turns a Saved_Data into JSON text and back. The Each_Field overloads list the fields once, and
 * both Writer and Reader walk them, so the two directions cannot drift apart. Reading checks size,
 * syntax, repeated members and the root's type before Reader fills the records, and one failure
 * anywhere gives back defaults with a problem text. Members without a field are kept as compact
 * text beside the records, and Writer puts them back after the known ones.
 */
#include "game/core/saved_data.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <type_traits>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace sortie {
namespace {
// Ordered, so unknown members keep the order they came in.
using Json = nlohmann::ordered_json;

// Lets one Each_Field serve both directions: Writer passes a const record and R becomes const
// Option_Data, Reader passes a mutable one, and both match the Option_Data overload.
template <class R, class T>
concept Record_Of = std::same_as<std::remove_const_t<R>, T>;

// The fields of each record in declaration order: what is written and read.
template <Record_Of<Option_Data> R, class F>
void Each_Field(R& r, F&& f) {
  // The text is the member's name in saved documents, so renaming one makes older values read as
  // unknown members and the field fall back to its default. A field left out of the list is
  // neither written nor read.
  f("Rendering_Index", r.Rendering_Index);
  f("Sea_Quality_Index", r.Sea_Quality_Index);
  f("Enable_Reticle", r.Enable_Reticle);
  f("Enable_Radar", r.Enable_Radar);
  f("Invert_Pitch", r.Invert_Pitch);
  f("Novice_Mode", r.Novice_Mode);
  f("Enable_BGM", r.Enable_BGM);
  f("Enable_Sound", r.Enable_Sound);
  f("Enable_FPS", r.Enable_FPS);
  f("Difficulty_Index", r.Difficulty_Index);
}

template <Record_Of<Score_Record> R, class F>
void Each_Field(R& r, F&& f) {
  f("Total_Points", r.Total_Points);
  f("Kills_Bomber", r.Kills_Bomber);
  f("Kills_Fighter", r.Kills_Fighter);
  f("Kills_Artillery", r.Kills_Artillery);
  f("Kills_Secret", r.Kills_Secret);
  f("Kills_Battleship", r.Kills_Battleship);
  f("Kills_Destroyer", r.Kills_Destroyer);
  f("Kills_PTBoat", r.Kills_PTBoat);
}

template <Record_Of<Scene_Record> R, class F>
void Each_Field(R& r, F&& f) {
  f("Scene_Title", r.Scene_Title);
  f("Scene_Title_JPN", r.Scene_Title_JPN);
  f("Is_Locked", r.Is_Locked);
  f("Is_Cleared", r.Is_Cleared);
  f("No_Continue", r.No_Continue);
  f("No_Boost", r.No_Boost);
  f("No_Reticle", r.No_Reticle);
  f("No_Radar", r.No_Radar);
  f("Hit_Rate", r.Hit_Rate);
  f("Shot_Dist", r.Shot_Dist);
  f("Is_Completed", r.Is_Completed);
  f("Cleared_Times", r.Cleared_Times);
  f("No_Continue_Times", r.No_Continue_Times);
  f("No_Boost_Times", r.No_Boost_Times);
  f("No_Reticle_Times", r.No_Reticle_Times);
  f("No_Radar_Times", r.No_Radar_Times);
  f("Best_Hit_Rate", r.Best_Hit_Rate);
  f("Best_Shot_Dist", r.Best_Shot_Dist);
  f("Cleared_Difficulty", r.Cleared_Difficulty);
}

template <Record_Of<Player_Record> R, class F>
void Each_Field(R& r, F&& f) {
  f("Player_Name", r.Player_Name);
  f("Player_Name_JPN", r.Player_Name_JPN);
  f("Sorties", r.Sorties);
  f("Kills", r.Kills);
  f("Losses", r.Losses);
}

// Doubles that round to a finite float; the edge is half a step above FLT_MAX.
constexpr double kFloat_Limit = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103

// Narrows d as rounding to nearest would, and leaves `out` untouched on failure. Values between
// FLT_MAX and the limit are set to FLT_MAX by hand, since casting a double beyond float's range is
// undefined. FLT_MAX itself needs this: its text "3.4028235e+38" reads back as a double slightly
// above it.
bool To_Float(double d, float& out) {
  if (!std::isfinite(d) || std::fabs(d) >= kFloat_Limit) return false;
  out = std::fabs(d) > FLT_MAX ? (d > 0 ? FLT_MAX : -FLT_MAX) : static_cast<float>(d);
  return true;
}

// The shortest %g text that reads back (through a double, as the reader does)
// to the same float. JSON has no NaN or infinity, and -0 would read back as 0.
std::string Float_Text(float v) {
  if (std::isnan(v)) v = 0;
  if (std::isinf(v)) v = std::copysign(FLT_MAX, v);
  if (v == 0) return "0";
  char text[32];
  // Nine significant digits tell any two floats apart, so the loop ends with a match. %g drops
  // trailing zeros, so 0.1f gives "0.1" at six digits, while a third fails at six and seven and
  // stops at "0.33333334".
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    float back = 0;
    if (To_Float(std::strtod(text, nullptr), back) && back == v) break;
  }
  return text;
}

class Writer {
 public:
  std::string out;

  // Writes the name without escaping, so it is meant for the plain field names in this code; names
  // that come from a document go through Value instead.
  void Key(const char* name) {
    out += '"';
    out += name;
    out += "\":";
  }
  void Value(int v) { out += std::to_string(v); }
  void Value(bool v) { out += v ? "true" : "false"; }
  void Value(float v) { out += Float_Text(v); }
  void Value(const std::string& s) {
    // Standard escapes; bytes that are not UTF-8 become U+FFFD, so the text stays readable JSON.
    out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // Each member brings its own leading comma, so at least one known member must already stand in
  // the object. The value is JSON text already and is appended raw; passing it to Value would turn
  // it into a quoted string.
  void Unknown(const Unknown_Members& members) {
    for (const auto& [name, json] : members) {
      out += ',';
      Value(name);
      out += ':';
      out += json;
    }
  }
  template <class R>
  void Value(const R& record, const Unknown_Members& unknown = {}) {
    out += '{';
    bool first = true;
    Each_Field(record, [&](const char* name, const auto& field) {
      if (!first) out += ',';
      first = false;
      Key(name);
      Value(field);
    });
    Unknown(unknown);
    out += '}';
  }
  void Value(const std::vector<std::string>& names) {
    out += '[';
    for (size_t i = 0; i < names.size(); ++i) {
      if (i) out += ',';
      Value(names[i]);
    }
    out += ']';
  }
  template <class R>
  void Records(const std::vector<R>& records, const std::vector<std::string>& names,
               const std::map<std::string, Unknown_Members>& unknown) {
    static const Unknown_Members none;
    out += '[';
    for (size_t i = 0; i < records.size(); ++i) {
      if (i) out += ',';
      // Unknown members are filed under the record's name, not its position, so they stay with
      // their record if the order changes. A record past the last name has no key to look up.
      auto found = i < names.size() ? unknown.find(names[i]) : unknown.end();
      Value(records[i], found == unknown.end() ? none : found->second);
    }
    out += ']';
  }
};

class Reader {
 public:
  std::string problem;

  // Keeps the first problem only, and returns false so that a check can report and leave in one
  // statement.
  bool Fail(const std::string& where, const char* what) {
    if (problem.empty()) problem = "'" + where + "' " + what;
    return false;
  }

  bool Value(const Json& j, int& out, const std::string& where) {
    int64_t v = 0;
    // The parser stores non-negative whole numbers as unsigned. They are checked before the cast
    // to int64_t, where 18446744073709551615 would become -1 and pass the range test below. A
    // number written as 1.0 is a float to the parser and is refused.
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return Fail(where, "is out of range");
      v = static_cast<int64_t>(j.get<uint64_t>());
    } else if (j.is_number_integer()) {
      v = j.get<int64_t>();
    } else {
      return Fail(where, "is not a whole number");
    }
    if (v < INT32_MIN || v > INT32_MAX) return Fail(where, "is out of range");
    out = static_cast<int>(v);
    return true;
  }
  bool Value(const Json& j, bool& out, const std::string& where) {
    if (!j.is_boolean()) return Fail(where, "is not true or false");
    out = j.get<bool>();
    return true;
  }
  bool Value(const Json& j, float& out, const std::string& where) {
    if (!j.is_number()) return Fail(where, "is not a number");
    if (!To_Float(j.get<double>(), out)) return Fail(where, "is out of range");
    return true;
  }
  bool Value(const Json& j, std::string& out, const std::string& where) {
    if (!j.is_string()) return Fail(where, "is not a text");
    out = j.get_ref<const std::string&>();
    return true;
  }

  // A missing or null member keeps the field's default; a member the record
  // has no field for goes to `unknown`.
  template <class R>
  bool Record(const Json& j, R& record, const std::string& where, Unknown_Members& unknown) {
    // Starting from defaults is what lets a missing member be skipped below. A null in place of
    // the whole record leaves them all.
    record = R{};
    if (j.is_null()) return true;
    if (!j.is_object()) return Fail(where, "is not an object");
    bool ok = true;
    Each_Field(record, [&](const char* name, auto& field) {
      // Each_Field cannot be stopped midway, so after the first failure the remaining fields are
      // passed over.
      if (!ok) return;
      auto member = j.find(name);
      if (member == j.end() || member->is_null()) return;
      ok = Value(*member, field, where + "." + name);
    });
    if (!ok) return false;
    // A second walk over the document's members, in their order, sets aside those that match no
    // field name. A known member holding null matches, so it is not kept and is later written as
    // the field's default.
    for (auto member = j.begin(); member != j.end(); ++member) {
      const std::string& name = member.key();
      bool known = false;
      Each_Field(record, [&](const char* field, const auto&) { known = known || name == field; });
      if (!known) unknown.emplace_back(name, Compact(*member));
    }
    return true;
  }

  // One line without spaces, ready for Writer::Unknown to paste in as it is.
  static std::string Compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

  bool Names(const Json& root, const char* member, std::vector<std::string>& names) {
    auto found = root.find(member);
    if (found == root.end() || found->is_null()) return true;
    if (!found->is_array()) return Fail(member, "is not an array");
    // Names are the keys for the records and their unknown members, so a repeated one would make
    // two records share an entry.
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < found->size(); ++i) {
      std::string name;
      if (!Value((*found)[i], name, std::string(member) + "[" + std::to_string(i) + "]")) return false;
      if (!seen.insert(name).second) return Fail(std::string(member) + "[" + std::to_string(i) + "]", "repeats a name");
      names.push_back(std::move(name));
    }
    return true;
  }

  // Names beyond the records get default records; records beyond the names
  // have no key and refuse the document rather than being dropped.
  template <class R>
  bool Records(const Json& root, const char* member, const std::vector<std::string>& names, std::vector<R>& records,
               std::map<std::string, Unknown_Members>& unknown) {
    // Sized by the names before anything is read, so both arrays have equal length even if the
    // records are missing: three names and one record give one read record and two default ones.
    records.assign(names.size(), R{});
    auto found = root.find(member);
    if (found == root.end() || found->is_null()) return true;
    if (!found->is_array()) return Fail(member, "is not an array");
    if (found->size() > names.size()) return Fail(member, "holds more records than there are names");
    for (size_t i = 0; i < found->size(); ++i) {
      Unknown_Members extra;
      if (!Record((*found)[i], records[i], std::string(member) + "[" + std::to_string(i) + "]", extra)) return false;
      // Only records that had extras get an entry; Writer::Records finds it by the same name.
      if (!extra.empty()) unknown[names[i]] = std::move(extra);
    }
    return true;
  }
};

// Must list the same members that Write_Saved_Data writes. One left out would be taken for
// unknown, written twice, and the next reading would refuse the text for the repeat.
constexpr std::string_view kRoot_Members[] = {"Saved_Option_Data",  "Saved_Score_Record", "Saved_Scene_Names",
                                              "Saved_Scene_Records", "Saved_Player_Names", "Saved_Player_Records"};

}  // namespace

std::string Write_Saved_Data(const Saved_Data& data) {
  Writer w;
  // A rough guess at the final length to spare regrowing; 10 scenes and 5 aircraft reserve 256 +
  // 4200 + 600 = 5056 bytes. A longer text still fits, as the string grows.
  w.out.reserve(256 + 420 * data.Saved_Scene_Records.size() + 120 * data.Saved_Player_Records.size());
  w.out += '{';
  const Saved_Data_Unknowns& unknown = data.unknowns;
  w.Key("Saved_Option_Data");
  w.Value(data.Saved_Option_Data, unknown.options);
  w.out += ',';
  w.Key("Saved_Score_Record");
  w.Value(data.Saved_Score_Record, unknown.score);
  w.out += ',';
  w.Key("Saved_Scene_Names");
  w.Value(data.Saved_Scene_Names);
  w.out += ',';
  w.Key("Saved_Scene_Records");
  w.Records(data.Saved_Scene_Records, data.Saved_Scene_Names, unknown.scenes);
  w.out += ',';
  w.Key("Saved_Player_Names");
  w.Value(data.Saved_Player_Names);
  w.out += ',';
  w.Key("Saved_Player_Records");
  w.Records(data.Saved_Player_Records, data.Saved_Player_Names, unknown.players);
  w.Unknown(unknown.root);
  w.out += '}';
  return std::move(w.out);
}

Saved_Data_Reading Read_Saved_Data(std::string_view text) {
  Saved_Data_Reading result;
  // Tested before parsing, so an oversized text costs no parse time or memory.
  if (text.size() > kMax_Saved_Data_Size) {
    result.problem = "the text is larger than any saved data (" + std::to_string(text.size()) + " bytes)";
    return result;
  }
  // A member named twice would be read as one of the two: refuse it instead.
  std::vector<std::set<std::string>> members;
  bool repeated = false;
  // Keeps one set of names per open object, pushed at its start and popped at its end, so "Kills"
  // may occur in each aircraft's record but not twice in one. It returns true to keep every value;
  // a repeat only raises the flag, which is looked at after the parse.
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) members.emplace_back();
    if (event == Json::parse_event_t::object_end && !members.empty()) members.pop_back();
    if (event == Json::parse_event_t::key && !members.empty() && parsed.is_string() &&
        !members.back().insert(parsed.get_ref<const std::string&>()).second)
      repeated = true;
    return true;
  };
  const Json root = Json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    result.problem = "it is not JSON text";
    return result;
  }
  if (repeated) {
    result.problem = "an object names a member twice";
    return result;
  }
  if (!root.is_object()) {
    result.problem = "it is not a JSON object";
    return result;
  }
  Reader r;
  Saved_Data& d = result.data;
  // Gives a missing member as null, which Reader::Record takes as all defaults. The null is static
  // because the lambda returns a reference to it.
  auto member = [&](const char* name) -> const Json& {
    static const Json null;
    auto found = root.find(name);
    return found == root.end() ? null : *found;
  };
  Saved_Data_Unknowns& unknown = d.unknowns;
  // Names are read before their records, which are sized and keyed by them. && stops at the first
  // failure, so r.problem tells of that one.
  const bool ok =
      r.Record(member("Saved_Option_Data"), d.Saved_Option_Data, "Saved_Option_Data", unknown.options) &&
      r.Record(member("Saved_Score_Record"), d.Saved_Score_Record, "Saved_Score_Record", unknown.score) &&
      r.Names(root, "Saved_Scene_Names", d.Saved_Scene_Names) &&
      r.Records(root, "Saved_Scene_Records", d.Saved_Scene_Names, d.Saved_Scene_Records, unknown.scenes) &&
      r.Names(root, "Saved_Player_Names", d.Saved_Player_Names) &&
      r.Records(root, "Saved_Player_Records", d.Saved_Player_Names, d.Saved_Player_Records, unknown.players);
  if (ok) {
    for (const auto& [name, value] : root.items())
      if (std::find(std::begin(kRoot_Members), std::end(kRoot_Members), name) == std::end(kRoot_Members))
        unknown.root.emplace_back(name, Reader::Compact(value));
  }
  if (!ok) {
    result.problem = r.problem;
    // Some records may already be filled when a later one fails; resetting keeps a refused
    // document from being half used.
    result.data = Saved_Data{};
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace sortie
