#pragma once
// A store that lives in memory: what tests and builds without a device store
// use. It can be told to fail, to show how the game takes a broken device.
#include <map>
#include <string>

#include "platform/storage/key_value_store.h"

namespace sortie {

class Memory_Store final : public Key_Value_Store {
 public:
  // What has been committed.
  std::map<std::string, std::string> values;
  bool failReads = false;
  bool failWrites = false;
  int commits = 0;  // successful Write_All calls

 protected:
  Read_Result Read(const std::string& key) override;
  bool Write_All(const std::map<std::string, std::string>& staged) override;
};

}  // namespace sortie
