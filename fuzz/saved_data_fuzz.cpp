// The saved-data reader takes whatever the device hands it. Every text is
// either refused, leaving the defaults and a reason, or read into records
// that write back to a text that reads the same and writes the same again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/saved_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace sortie;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const Saved_Data_Reading reading = Read_Saved_Data(text);
  if (!reading.ok) {
    if (!(reading.data == Saved_Data{}) || reading.problem.empty()) std::abort();
    return 0;
  }
  if (reading.data.Saved_Scene_Names.size() != reading.data.Saved_Scene_Records.size() ||
      reading.data.Saved_Player_Names.size() != reading.data.Saved_Player_Records.size())
    std::abort();
  const std::string once = Write_Saved_Data(reading.data);
  const Saved_Data_Reading again = Read_Saved_Data(once);
  if (!again.ok || !(again.data == reading.data)) std::abort();
  if (Write_Saved_Data(again.data) != once) std::abort();
  return 0;
}
