#pragma once
// Names for the cases of parameterised tests. CTest lists every case by its
// name, so a case is named after what it checks rather than after the bytes
// of its parameter, which would differ from build to build.
#include <string>
#include <string_view>

namespace sortie::test {

// A test name holds only letters, digits and '_': every run of anything else
// becomes one '_' ("plain, struck" is plain_struck).
inline std::string Case_Name(std::string_view label) {
  std::string name;
  for (char c : label) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain) name += c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

// For cases whose first field says what the case is: `what`, `name`...
template <auto Label>
struct Case_Named_By {
  template <class Info>
  std::string operator()(const Info& info) const {
    return Case_Name(info.param.*Label);
  }
};

}  // namespace sortie::test
