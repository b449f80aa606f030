#pragma once
// A store that lives in memory: what tests and builds without a device store
// use. It can be told to fail, to show how the game takes a broken device.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/storage/key_value_store.h"

namespace sortie {

class Memory_Store final : public Key_Value_Store {
 public:
  // What has been committed.
  std::map<std::string, std::string> values;
  std::set<std::string> byteKeys;  // the keys last committed as bytes
  bool failReads = false;
  bool failWrites = false;
  // Room for this many bytes of values in all, written one key at a time the
  // way the page's storage does: a value that does not fit is refused and
  // the keys before it stay written.
  std::optional<size_t> quota;
  int commits = 0;  // successful Write_All calls

 protected:
  Read_Result Read(const std::string& key) override;
  bool Write_All(const std::vector<Staged_Value>& staged) override;

 private:
  size_t Stored_Bytes() const;
};

}  // namespace sortie
