#pragma once
// The desktop's store: one SQLite database, sortie.sqlite3 in the data
// directory, with one table kv(key TEXT PRIMARY KEY, value TEXT NOT NULL).
// Each commit is one transaction with a rollback journal, synchronous down to
// the directory entry of the journal, so a commit that returned is on the
// disk, and a killed process or a power cut leaves the old values or the new
// ones. Text goes in as TEXT, bytes as a BLOB; both come back as they went in,
// whatever encoding the database file uses.
//
// Nothing is made until the first commit: a missing directory or database
// reads as empty. A database that cannot be read (damaged, not a database, a
// directory in its place, no permission) is reported once and never written,
// so the player's file stays as it was for a repair. A database removed or
// moved away while the game runs is made again at its place with everything
// it held. One copy of the game at a time writes into a directory (see
// Run_Lock); another copy reads it and saves nothing.
#include <memory>
#include <string>

#include "platform/backend/sqlite/run_lock.h"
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
  static constexpr const char* kLock_File_Name = "sortie.lock";
  // How long a read or a write waits for another program's lock on the file.
  static constexpr int kBusy_Wait_Ms = 2000;
  const std::string& File() const { return file; }
  bool Is_Broken() const { return state == State::Broken; }

 protected:
  Read_Result Read(const std::string& key) override;
  bool Write_All(const std::vector<Staged_Value>& values) override;

 private:
  enum class State { Closed, Open, Read_Only, Broken };
  enum class Outcome { Written, Failed, Moved };
  bool Open_Existing();
  bool Create();
  bool Open_Connection(int flags);
  bool Prepare_Connection();
  bool Claim_Directory();
  Outcome Transaction(const std::vector<Staged_Value>& values);
  bool Has_Moved() const;
  bool Write_Where_It_Was(const std::vector<Staged_Value>& values);
  std::vector<Staged_Value> Everything_Held();
  void Break(const std::string& why);
  void Close();

  std::string directory;
  std::string file;
  sqlite3* db = nullptr;
  State state = State::Closed;
  Run_Lock lock;
  bool lockTried = false;  // the lock was asked for in this run
  bool inUseElsewhere = false;
};

// The opener the program installs in Storage_Location.
std::unique_ptr<Key_Value_Store> Open_Sqlite_Store(const std::string& directory);
void Install_Sqlite_Store();

}  // namespace sortie
