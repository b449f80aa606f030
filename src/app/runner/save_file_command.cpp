/*
 * Carries the saved data between the store of a data directory and a plain file.
 * Run_Save_File_Command parses the arguments, points the storage at the chosen directory and only
 * then calls Export or Import, since both work on whatever directory is set at that moment. Each
 * passes the document through Check_Saved_Data before it writes, so a document that fails the
 * check replaces nothing. Failures go to standard error and the one line of success to standard
 * output.
 */
#include "app/runner/save_file_command.h"

#include <algorithm>
#include <iostream>

#include "app/runner/command_usage.h"
#include "app/runner/runner_options.h"
#include "game/core/data_load_manager.h"
#include "game/core/saved_data.h"
#include "game/core/saved_data_check.h"
#include "game/menu/save_transfer.h"
#include "platform/log/log.h"
#include "platform/storage/storage_location.h"
#include "platform/system/text_file.h"

namespace sortie::runner {
namespace {

// Is_Save_File_Command and Parse compare against the same constants, so a command line that is
// recognised is also understood.
constexpr const char* kExport = "--export-save";
constexpr const char* kImport = "--import-save";

struct Save_File_Options {
  bool isExport = false;
  std::string file;
  std::string dataDir;
};

// Returns the message without its full stop, which the caller adds, or an empty string on success.
// Having no mode at all is not an error here: isExport would stay false and file empty, so
// Is_Save_File_Command has to be true first.
std::string Parse(const std::vector<std::string>& args, Save_File_Options& out) {
  bool modeGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--export-save --data-dir d" is thus refused for want of a file instead of writing one
    // called "--data-dir". A single dash still counts as a value.
    const bool hasValue = i + 1 < args.size() && !Is_Option_Name(args[i + 1]) && !args[i + 1].empty();
    if (a == kExport || a == kImport) {
      if (modeGiven) return "give --export-save or --import-save once";
      if (!hasValue) return a + " needs a file";
      modeGiven = true;
      out.isExport = a == kExport;
      out.file = args[++i];
    } else if (a == "--data-dir") {
      if (!hasValue) return "--data-dir needs a directory";
      // Given twice, the last directory wins, unlike the mode, which is refused the second time.
      out.dataDir = args[++i];
    } else {
      return "unknown option '" + Shorten(a) + "' (with --export-save or --import-save only --data-dir goes)";
    }
  }
  return {};
}

// The first error line the store or the game wrote since `mark`, as the reason.
std::string First_Error_Since(uint64_t mark) {
  // The result starts with a space and its own brackets, so it can be put straight after a
  // message; with no error logged it adds nothing.
  for (const Log_Line& line : Log::Lines_Since(mark))
    if (line.level == Log_Level::Error) return " (" + line.text + ")";
  return {};
}

int Export(const Save_File_Options& o, const std::string& where) {
  // Taken before the store is touched, so that an older error is not given as the reason.
  const uint64_t mark = Log::Total_Written();
  const Read_Result stored = Storage_Location::Store().Get(kSaved_Data_Key);
  if (stored.status == Read_Status::Failed) {
    std::cerr << "sortie: the saved data in " << where << " cannot be read" << First_Error_Since(mark)
              << "; nothing is exported.\n";
    return 1;
  }
  if (stored.status == Read_Status::Absent || stored.value.empty()) {
    std::cerr << "sortie: there is no saved data in " << where << " yet; nothing is exported.\n";
    return 1;
  }
  // A file that could not be imported again is no copy of the records.
  if (const Saved_Data_Check check = Check_Saved_Data(stored.value); !check.ok) {
    std::cerr << "sortie: the saved data in " << where << " cannot be read (" << check.problem
              << "); nothing is exported.\n";
    return 1;
  }
  // Writes the stored text as it is, not the checked and clamped data. An existing file is
  // replaced, but only after the checks above have passed.
  const Text_File_Write write = Write_Text_File(o.file, stored.value, /*replace=*/true);
  if (!write.ok) {
    std::cerr << "sortie: cannot write '" << Shorten(o.file) << "' (" << write.problem << "); nothing is exported.\n";
    return 1;
  }
  std::cout << "sortie: exported the saved data of " << where << " to '" << Shorten(o.file) << "'.\n";
  return 0;
}

int Import(const Save_File_Options& o, const std::string& where) {
  Text_File_Read read = Read_Text_File(o.file, kMax_Saved_Data_Size);
  if (read.status != Text_File_Read::Status::Read) {
    std::cerr << "sortie: cannot read '" << Shorten(o.file) << "' (" << read.problem << "); nothing is imported.\n";
    return 1;
  }
  Saved_Data_Check check = Check_Saved_Data(read.text);
  if (!check.ok) {
    std::cerr << "sortie: '" << Shorten(o.file) << "' is not imported (" << check.problem << "); the saved data in "
              << where << " is unchanged.\n";
    return 1;
  }
  const uint64_t mark = Log::Total_Written();
  // What the directory holds is read first, as the game does, so an
  // unreadable document there is kept aside rather than lost.
  Data_Load_Manager_CS::Load();
  // Summarised before the next line moves check.data away; check.clamped is a separate member and
  // can still be read afterwards.
  const Saved_Data_Summary summary = Summarise_Saved_Data(check.data);
  if (!Replace_Saved_Data(std::move(check.data))) {
    std::cerr << "sortie: '" << Shorten(o.file) << "' is not imported: the saved data in " << where
              << " cannot be written" << First_Error_Since(mark) << ".\n";
    return 1;
  }
  std::cout << "sortie: imported '" << Shorten(o.file) << "' into " << where << ": " << summary.english;
  if (!check.clamped.empty())
    std::cout << " " << check.clamped.size() << " values outside the game's ranges were brought into them.";
  std::cout << "\n";
  return 0;
}

}  // namespace

// Looks at every argument, so "--data-dir d --import-save f" is recognised too.
bool Is_Save_File_Command(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == kExport || a == kImport; });
}

int Run_Save_File_Command(const std::vector<std::string>& args) {
  Save_File_Options options;
  if (const std::string error = Parse(args, options); !error.empty()) {
    std::cerr << "sortie: " << error << ".\n" << Save_File_Usage();
    return 2;
  }
  if (!options.dataDir.empty()) {
    if (const std::string problem = Storage_Location::Check_Data_Directory(options.dataDir); !problem.empty()) {
      std::cerr << "sortie: " << problem << ".\n";
      return 2;
    }
    Storage_Location::Set_Data_Directory(options.dataDir);
  }
  // Built after the directory is set, so the messages name the one in use, whether given or
  // default.
  const std::string where = "'" + Shorten(Storage_Location::Data_Directory()) + "'";
  return options.isExport ? Export(options, where) : Import(options, where);
}

}  // namespace sortie::runner
