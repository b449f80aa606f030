#pragma once
// What the page and its tests can ask of the running game, and the engine's
// log on the browser's console. The calls are plain C so the page reaches
// them with Module.ccall:
//
//   sortie_state()        a JSON object: frame, time, scene, hidden,
//                         language, screen (keptOn: the game asks for
//                         the screen to stay awake; canToggleFullscreen),
//                         pointersDown, sticks, controls
//                         (each with its centre and size in screen pixels
//                         from the bottom-left), buttons (the buttons and
//                         toggles drawn now, in drawing order: object name,
//                         centre, size, interactable, and isOn for a
//                         toggle), frameWorkMs and render (the last frame's
//                         draw calls and state changes), logTotal and the
//                         newest log lines; then the game's fields by the
//                         headless trace's names (menu, options, records,
//                         result, continueWindow, ui, ...)
//   sortie_open_url(url)  Application::Open_URL, 1 when a tab opened
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/render/renderer.h"

namespace sortie::web {

// The frame loop reports each frame: the time the game's own work took (the
// engine's frame and the renderer's calls, not the browser drawing them
// afterwards) and the renderer's counts.
void Report_Frame(double workMilliseconds, const Render_Stats& stats);

// The game's own fields for sortie_state(), written by the program (the
// headless trace's fields, so a browser test and a trace speak of the same
// things by the same names).
using State_Writer = std::function<void(nlohmann::ordered_json&)>;
void Set_Game_State_Fields(State_Writer writer);

// Every log line also goes to the console: information to console.log,
// errors to console.error.
void Echo_Log_To_Console();

}  // namespace sortie::web
