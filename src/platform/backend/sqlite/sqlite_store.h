#pragma once
// The desktop's store: one SQLite database, sortie.sqlite3 in the data
// directory, with one table kv(key TEXT PRIMARY KEY, value TEXT NOT NULL).
// Each commit is one transaction with a synchronous rollback journal, so a
// commit that returned is on the disk and a killed process leaves either the
// old values or the new ones.
//
// Nothing is made until the first commit: a missing directory or database
// reads as empty. A database that cannot be read (damaged, not a database, a
// directory in its place, no permission) is reported once and never written,
// so the player's file stays as it was for a repair.
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"

struct sqlite3;

namespace sortie {

class Sqlite_Store final : public Key_Value_Store {
 public:
  explicit Sqlite_Store(std::string directory);
  ~Sqlite_Store() override;
  Sqlite_Store(const Sqlite_Store&) = delete;
  Sqlite_Store& operator=(const Sqlite_Store&) = delete;

  static constexpr const char* kFile_Name = "sortie.sqlite3";
  const std::string& File() const { return file; }
  bool Is_Broken() const { return state == State::Broken; }

 protected:
  Read_Result Read(const std::string& key) override;
  bool Write_All(const std::map<std::string, std::string>& values) override;

 private:
  enum class State { Closed, Open, Read_Only, Broken };
  bool Open_Existing();
  bool Create();
  bool Prepare_Connection();
  void Break(const std::string& why);
  void Close();

  std::string directory;
  std::string file;
  sqlite3* db = nullptr;
  State state = State::Closed;
};

// The opener the program installs in Storage_Location.
std::unique_ptr<Key_Value_Store> Open_Sqlite_Store(const std::string& directory);
void Install_Sqlite_Store();

}  // namespace sortie
