#pragma once
// The device's persistent store of text values under text keys. Writes are
// staged and made durable together by Commit, so a save of several keys is
// all or nothing. A backend reports its own faults with one error line that
// names where the data lives; callers only see the status.
#include <map>
#include <string>

namespace sortie {

enum class Read_Status { Found, Absent, Failed };

struct Read_Result {
  Read_Status status = Read_Status::Absent;
  std::string value;  // the stored text when Found
};

class Key_Value_Store {
 public:
  virtual ~Key_Value_Store() = default;

  // A staged value is seen by Get before it is committed.
  Read_Result Get(const std::string& key);
  void Set(const std::string& key, std::string value);
  // Writes every staged value in one step. True once they are stored for good;
  // on false nothing of them is stored. The staged values are dropped either way.
  bool Commit();
  bool Has_Staged() const { return !staged.empty(); }

 protected:
  virtual Read_Result Read(const std::string& key) = 0;
  virtual bool Write_All(const std::map<std::string, std::string>& values) = 0;

 private:
  std::map<std::string, std::string> staged;
};

}  // namespace sortie
