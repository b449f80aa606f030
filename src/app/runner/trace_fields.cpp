/*
 * Keeps one process-wide list of named readers and calls them at each Write, so values are as
 * fresh as the line.
 */
#include "app/runner/trace_fields.h"

#include <utility>
#include <vector>

namespace sortie::runner {
namespace {
std::vector<std::pair<std::string, Trace_Reader>>& Fields() {
  static std::vector<std::pair<std::string, Trace_Reader>> fields;
  return fields;
}
}  // namespace

void Trace_Fields::Add(std::string name, Trace_Reader reader) {
  for (auto& [n, r] : Fields())
    if (n == name) {
      // Replaced in place, so the field keeps its position in the line.
      r = std::move(reader);
      return;
    }
  Fields().emplace_back(std::move(name), std::move(reader));
}

void Trace_Fields::Write(nlohmann::ordered_json& line) {
  for (const auto& [name, reader] : Fields()) {
    nlohmann::ordered_json value = reader();
    if (!value.is_null()) line[name] = std::move(value);
  }
}

void Trace_Fields::Clear() { Fields().clear(); }

}  // namespace sortie::runner
