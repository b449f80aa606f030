#pragma once
// What the page and its tests can ask of the running game, and the engine's
// log on the browser's console. The calls are plain C so the page reaches
// them with Module.ccall:
//
//   sortie_state()        a JSON object: frame, time, scene, hidden,
//                         language, screen, pointersDown, sticks, controls
//                         (each with its centre and size in screen pixels
//                         from the bottom-left), logTotal and the newest log
//                         lines
//   sortie_open_url(url)  Application::Open_URL, 1 when a tab opened
namespace sortie::web {

// Every log line also goes to the console: information to console.log,
// errors to console.error.
void Echo_Log_To_Console();

}  // namespace sortie::web
