#pragma once
// The sound device through OpenAL (desktop, and the browser's built-in
// OpenAL). Only this folder includes OpenAL headers.
namespace sortie {

// Opens the default sound device and makes it the audio backend. With no
// device (a server, a container, a muted browser) it logs one warning line
// and leaves the null backend in place, so the game runs on silently.
bool Install_OpenAL_Audio();
// Back to the null backend and the device closed; call before the program
// ends so the device is let go while OpenAL is still there.
void Shutdown_OpenAL_Audio();

}  // namespace sortie
