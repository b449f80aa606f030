#pragma once
// The device's persistent store of text values under text keys. Writes are
// staged and made durable together by Commit, so a save of several keys is
// all or nothing. A backend reports its own faults with one error line that
// names where the data lives; callers only see the status.
#include <string>
#include <vector>

namespace sortie {

enum class Read_Status { Found, Absent, Failed };

struct Read_Result {
  Read_Status status = Read_Status::Absent;
  std::string value;  // the stored text when Found
};

// One value waiting for Commit. Bytes are kept exactly as they are, even
// when they are not text: a backend that tells the two apart stores them as
// bytes, so nothing on the way reads them as text and changes them.
struct Staged_Value {
  std::string key;
  std::string value;
  bool isBytes = false;
};

class Key_Value_Store {
 public:
  virtual ~Key_Value_Store() = default;

  // A staged value is seen by Get before it is committed.
  Read_Result Get(const std::string& key);
  void Set(const std::string& key, std::string value);
  void Set_Bytes(const std::string& key, std::string bytes);
  // Writes every staged value in one step. True once they are stored for good;
  // on false nothing of them is stored, except on a backend that can only
  // write one key at a time: it writes them in the order they were first
  // set and stops at the first it cannot store. The staged values are dropped
  // either way.
  bool Commit();
  bool Has_Staged() const { return !staged.empty(); }

 protected:
  virtual Read_Result Read(const std::string& key) = 0;
  virtual bool Write_All(const std::vector<Staged_Value>& values) = 0;

 private:
  void Stage(const std::string& key, std::string value, bool isBytes);
  std::vector<Staged_Value> staged;  // in the order first set; one per key
};

}  // namespace sortie
