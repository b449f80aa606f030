#pragma once
// The player's files on the page: an export is a download made from the
// text, an import is the browser's file picker, whose answer comes back
// after the player has chosen (or never, when they back out).
namespace sortie::web {

// Makes both Application's text transfer.
void Install_File_Transfer();

}  // namespace sortie::web
