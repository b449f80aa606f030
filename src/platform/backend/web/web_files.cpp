#include "platform/backend/web/web_files.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/system/application.h"

namespace sortie::web {
namespace {

// The picker's answer waits here; a newer request replaces an older one, so
// a picker the player walked away from never answers for a later one.
struct Pending_Import {
  int request = 0;
  Application::Import_Answer answer;
};
Pending_Import& Pending() {
  static Pending_Import pending;
  return pending;
}

// 1 once the browser was given the download; 0 when it refused.
EM_JS(int, Download_Bytes, (const char* name, const char* bytes, size_t size), {
  try {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "application/json"});
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has taken what it needs long before this.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The browser shows its picker only in answer to the player's touch; the
// game's button acts a frame after it, still within the time the browser
// allows. The file's bytes come back as they are, not decoded, so the
// saved-data reader sees exactly what the file holds.
EM_JS(void, Pick_File, (int request, double maxBytes), {
  let input = document.getElementById("sortie-import-file");
  if (!input) {
    input = document.createElement("input");
    input.type = "file";
    input.id = "sortie-import-file";
    input.accept = ".json,application/json";
    input.style.display = "none";
    document.body.appendChild(input);
  }
  input.value = "";
  input.onchange = function() {
    const file = input.files && input.files[0];
    if (!file) return;
    const answer = function(status, bytes, problem) {
      const text = function(s) {
        const size = lengthBytesUTF8(s) + 1;
        const p = _malloc(size);
        stringToUTF8(s, p, size);
        return p;
      };
      const size = bytes ? bytes.length : 0;
      const data = _malloc(size + 1);
      if (bytes) HEAPU8.set(bytes, data);
      _sortie_file_picked(request, status, text(file.name), data, size, text(problem));
    };
    if (file.size > maxBytes) {
      answer(0, null, "it is larger than " + maxBytes + " bytes");
      return;
    }
    file.arrayBuffer().then(
        function(buffer) { answer(1, new Uint8Array(buffer), ""); },
        function() { answer(0, null, "the browser could not read it"); });
  };
  input.click();
});

Text_Export Download(const std::string& name, const std::string& text) {
  Text_Export result;
  if (!Download_Bytes(name.c_str(), text.data(), text.size())) {
    result.problem = "the browser refused the download";
    return result;
  }
  result.ok = true;
  result.where = name;
  return result;
}

void Ask_For_File(const std::string&, size_t maxBytes, Application::Import_Answer answer) {
  Pending_Import& pending = Pending();
  ++pending.request;
  pending.answer = std::move(answer);
  Pick_File(pending.request, double(maxBytes));
}

}  // namespace

void Install_File_Transfer() { Application::Set_Text_Transfer(&Download, &Ask_For_File); }

}  // namespace sortie::web

// The picker's answer; every buffer is the game's to free.
extern "C" EMSCRIPTEN_KEEPALIVE void sortie_file_picked(int request, int status, char* name, char* data, int size,
                                                         char* problem) {
  using namespace sortie;
  web::Pending_Import& pending = web::Pending();
  Text_Import file;
  file.source = name ? name : "";
  if (status == 1) {
    file.outcome = Text_Import::Outcome::Read;
    file.text.assign(data, size_t(size > 0 ? size : 0));
  } else {
    file.outcome = Text_Import::Outcome::Failed;
    file.problem = problem ? problem : "";
  }
  std::free(name);
  std::free(data);
  std::free(problem);
  if (request != pending.request || !pending.answer) return;
  Application::Import_Answer answer = std::move(pending.answer);
  pending.answer = {};
  answer(file);
}
