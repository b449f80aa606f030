#include "platform/backend/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/storage_location.h"

namespace sortie {
namespace {
namespace fs = std::filesystem;

// One prepared statement, finalised on every path out.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  bool Ok() const { return ok; }
  sqlite3_stmt* Get() const { return stmt; }
  bool Bind(int index, const std::string& text) {
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
  }
  bool Bind_Bytes(int index, const std::string& bytes) {
    return sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
  }
  // A TEXT column comes back as UTF-8 whatever the file's encoding; a BLOB
  // byte for byte.
  Staged_Value Column(int index) const {
    Staged_Value out;
    out.isBytes = sqlite3_column_type(stmt, index) == SQLITE_BLOB;
    const void* data = out.isBytes ? sqlite3_column_blob(stmt, index) : sqlite3_column_text(stmt, index);
    const int size = sqlite3_column_bytes(stmt, index);
    if (data) out.value.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return out;
  }

 private:
  sqlite3_stmt* stmt = nullptr;
  bool ok = false;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Extended codes keep the primary code in their low byte, so 267, a form of corruption, masks to
// 11, SQLITE_CORRUPT. A code not listed here, such as a full disk or a busy lock, leaves the store
// usable for a later attempt.
bool Is_Damage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
         primary == SQLITE_AUTH;
}

// Not there at all (so far): anything else, even what cannot be looked at, is opened and judged.
bool Nothing_There(const std::string& file) {
  std::error_code ec;
  // Looks at the link itself, so a dangling symbolic link counts as something there and goes to
  // Open_Existing, which refuses it.
  return fs::symlink_status(file, ec).type() == fs::file_type::not_found;
}

}  // namespace

Sqlite_Store::Sqlite_Store(std::string dir)
    : directory(std::move(dir)), lock((fs::path(directory) / kLock_File_Name).string()) {
  file = (fs::path(directory) / kFile_Name).string();
}

Sqlite_Store::~Sqlite_Store() { Close(); }

void Sqlite_Store::Close() {
  // The v2 close accepts statements not yet finalised and frees the connection when the last one
  // goes. Break needs this, as it can run while its caller's Statement is still alive.
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

void Sqlite_Store::Break(const std::string& why) {
  Close();
  state = State::Broken;
  Log::Error("Saved data: '" + file + "' cannot be read (" + why +
             "); the game runs on its defaults and leaves the file as it is.");
}

// The wait is set before anything touches the file: the very first read may
// find another program (a backup, a database browser) holding it.
bool Sqlite_Store::Open_Connection(int flags) {
  const int opened = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (db) sqlite3_busy_timeout(db, kBusy_Wait_Ms);
  return opened == SQLITE_OK;
}

bool Sqlite_Store::Prepare_Connection() {
  // EXTRA also syncs the directory once the journal is deleted; without it a
  // power cut could bring the journal back and roll a returned save away.
  return Exec(db, "PRAGMA journal_mode=DELETE") && Exec(db, "PRAGMA synchronous=EXTRA");
}

// True while this copy of the game may write here. The first copy to use the
// directory keeps it; any other is told once and saves nothing.
bool Sqlite_Store::Claim_Directory() {
  if (inUseElsewhere) return false;
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) return true;  // the first commit makes it and claims it then
  lockTried = true;
  if (lock.Take() != Run_Lock::Claim::Taken_By_Another) return true;
  inUseElsewhere = true;
  Log::Error("Saved data: '" + directory +
             "' is in use by another copy of the game; this copy reads it but plays without saving.");
  return false;
}

// Opens a database that is already there and checks it through before
// anything reads or writes it. False (and broken) when it is not sound.
bool Sqlite_Store::Open_Existing() {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() != fs::file_type::regular) {
    Break(status.type() == fs::file_type::directory ? "a directory is in its place" : "it is not a regular file");
    return false;
  }
  if (!Open_Connection(SQLITE_OPEN_READWRITE)) {
    Break(db ? sqlite3_errmsg(db) : "it cannot be opened");
    return false;
  }
  {
    // A hot journal left by a killed run is rolled back by this first read.
    Statement check(db, "PRAGMA quick_check");
    const int step = check.Ok() ? sqlite3_step(check.Get()) : sqlite3_errcode(db);
    if (step != SQLITE_ROW) {
      Break(sqlite3_errmsg(db));
      return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
      Break(std::string("damaged: ") + (verdict ? verdict : "no verdict"));
      return false;
    }
  }
  {
    // Our table, or a database with no tables at all (an empty file).
    Statement tables(db, "SELECT count(*), sum(name = 'kv') FROM sqlite_schema WHERE type = 'table'");
    if (!tables.Ok() || sqlite3_step(tables.Get()) != SQLITE_ROW) {
      Break(sqlite3_errmsg(db));
      return false;
    }
    const int count = sqlite3_column_int(tables.Get(), 0);
    const int ours = sqlite3_column_int(tables.Get(), 1);
    if (count > 0 && ours == 0) {
      Break("it holds no 'kv' table");
      return false;
    }
  }
  if (!Prepare_Connection()) {
    Break(sqlite3_errmsg(db));
    return false;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    state = State::Read_Only;
    Log::Error("Saved data: '" + file + "' can be read but not written; progress made in this run will not be saved.");
    return true;
  }
  state = State::Open;
  return true;
}

bool Sqlite_Store::Create() {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) {
    Log::Error("Saved data: cannot make the data directory '" + directory + "' (" + ec.message() + "); nothing was saved.");
    return false;
  }
  if (!Open_Connection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) || !Prepare_Connection()) {
    Log::Error("Saved data: cannot make '" + file + "' (" + (db ? sqlite3_errmsg(db) : "out of memory") +
               "); nothing was saved.");
    Close();
    return false;
  }
  state = State::Open;
  return true;
}

Read_Result Sqlite_Store::Read(const std::string& key) {
  if (state == State::Broken) return {Read_Status::Failed, {}};
  if (!lockTried) Claim_Directory();  // reading is allowed either way
  if (!db) {
    if (Nothing_There(file)) return {Read_Status::Absent, {}};
    if (!Open_Existing()) return {Read_Status::Failed, {}};
  }
  Statement tableThere(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'kv'");
  if (!tableThere.Ok()) {
    Break(sqlite3_errmsg(db));
    return {Read_Status::Failed, {}};
  }
  if (sqlite3_step(tableThere.Get()) != SQLITE_ROW) return {Read_Status::Absent, {}};

  Statement select(db, "SELECT value FROM kv WHERE key = ?1");
  if (!select.Ok() || !select.Bind(1, key)) {
    Break(sqlite3_errmsg(db));
    return {Read_Status::Failed, {}};
  }
  const int step = sqlite3_step(select.Get());
  if (step == SQLITE_DONE) return {Read_Status::Absent, {}};
  if (step != SQLITE_ROW) {
    Break(sqlite3_errmsg(db));
    return {Read_Status::Failed, {}};
  }
  return {Read_Status::Found, select.Column(0).value};
}

// Whether the file this connection has open is still the one at its place.
bool Sqlite_Store::Has_Moved() const {
  int moved = 0;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
  return moved != 0;
}

Sqlite_Store::Outcome Sqlite_Store::Transaction(const std::vector<Staged_Value>& values) {
  auto fail = [&](const char* what) {
    const int code = sqlite3_extended_errcode(db);
    const std::string message = sqlite3_errmsg(db);
    Exec(db, "ROLLBACK");
    if (code == SQLITE_READONLY_DBMOVED) return Outcome::Moved;
    if (Is_Damage(code)) {
      Break(message);
    } else {
      Log::Error("Saved data: could not save into '" + file + "' (" + what + ": " + message + "); the last save stays.");
    }
    return Outcome::Failed;
  };
  if (!Exec(db, "BEGIN IMMEDIATE")) return fail("begin");
  if (!Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) return fail("table");
  {
    Statement upsert(db, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!upsert.Ok()) return fail("prepare");
    for (const Staged_Value& s : values) {
      const bool bound = upsert.Bind(1, s.key) && (s.isBytes ? upsert.Bind_Bytes(2, s.value) : upsert.Bind(2, s.value));
      if (!bound || sqlite3_step(upsert.Get()) != SQLITE_DONE) return fail("write");
      sqlite3_reset(upsert.Get());
    }
  }
  if (!Exec(db, "COMMIT")) return fail("commit");
  return Outcome::Written;
}

// Every row of the file this connection still has open, even when its name
// is gone from the directory.
std::vector<Staged_Value> Sqlite_Store::Everything_Held() {
  std::vector<Staged_Value> rows;
  Statement select(db, "SELECT key, value FROM kv");
  if (!select.Ok()) return rows;
  while (sqlite3_step(select.Get()) == SQLITE_ROW) {
    Staged_Value row = select.Column(1);
    row.key = select.Column(0).value;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The file went while the game ran (deleted, moved, the directory cleared,
// another file put in its place): what it held and the new values go into
// the file at its place now, so the next start finds everything.
bool Sqlite_Store::Write_Where_It_Was(const std::vector<Staged_Value>& values) {
  std::vector<Staged_Value> all = Everything_Held();
  for (const Staged_Value& s : values) {
    auto same = std::find_if(all.begin(), all.end(), [&](const Staged_Value& a) { return a.key == s.key; });
    if (same != all.end()) {
      *same = s;
    } else {
      all.push_back(s);
    }
  }
  Close();
  state = State::Closed;
  const bool gone = Nothing_There(file);
  Log::Warning("Saved data: '" + file + "' " +
               (gone ? "was removed or moved away while the game ran; it is made again"
                     : "was replaced by another file while the game ran; it is written") +
               " with everything saved so far.");
  if (gone ? !Create() : !Open_Existing()) return false;
  if (state != State::Open || !Claim_Directory()) return false;
  return Transaction(all) == Outcome::Written;
}

bool Sqlite_Store::Write_All(const std::vector<Staged_Value>& values) {
  if (state == State::Broken || state == State::Read_Only || inUseElsewhere) return false;  // already reported
  if (db && Has_Moved()) return Write_Where_It_Was(values);
  if (!db) {
    if (Nothing_There(file) ? !Create() : !Open_Existing()) return false;
    if (state != State::Open) return false;
  }
  if (!Claim_Directory()) return false;
  switch (Transaction(values)) {
    case Outcome::Written: return true;
    case Outcome::Moved: return Write_Where_It_Was(values);
    case Outcome::Failed: break;
  }
  return false;
}

std::unique_ptr<Key_Value_Store> Open_Sqlite_Store(const std::string& directory) {
  return std::make_unique<Sqlite_Store>(directory);
}

void Install_Sqlite_Store() { Storage_Location::Set_Store_Opener(Open_Sqlite_Store); }

}  // namespace sortie
