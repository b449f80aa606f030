#pragma once
// The browser's store: the page's localStorage, every key under "sortie:".
// localStorage writes one key at a time; a commit writes its keys in turn, in
// the order they were set, and each key is either its old text or its new one.
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"

namespace sortie::web {

class Local_Storage_Store final : public Key_Value_Store {
 public:
  static constexpr const char* kPrefix = "sortie:";

 protected:
  Read_Result Read(const std::string& key) override;
  bool Write_All(const std::vector<Staged_Value>& values) override;

 private:
  bool reportedRead = false;
};

// Makes it the store of Storage_Location.
void Install_Local_Storage();

}  // namespace sortie::web
