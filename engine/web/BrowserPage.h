#pragma once

#include <string>

// What the game tells the page around it (web/page/amourette.js, the object window.amourette).
// Every call returns at once; what the page does with it happens in the browser's own time.
namespace engine::web::page {

// The first picture is on the screen: the loading bar goes.
void FirstFrameShown();
// A scene waits for the named part of the resources ("" once it no longer waits).
void WaitingForPart(const std::string& part);
// The game has ended (it quit, or could not open its window).
void Ended(int exitCode, const std::string& why);
// Copies a file of the game's data folder to the browser's storage.
void KeepFile(const std::string& path);
// A call into the native side, its arguments as a JSON array; false when the page takes no
// such method.
bool NativeCall(const std::string& method, const std::string& argumentsJson);
// Opens an address in a new tab that gets no handle on the game's page.
bool OpenInNewTab(const std::string& url);

}  // namespace engine::web::page
