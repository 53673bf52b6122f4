/*
 * Carries calls from the game to the page's script in two layers: EM_JS functions with JavaScript
 * bodies, and the C++ functions that wrap them. Texts cross as pointers to zero-terminated UTF-8,
 * and yes-or-no answers come back as 1 or 0.
 */
#include "engine/web/BrowserPage.h"

#include <emscripten.h>

// The page may be missing its object (a page of someone else's making): nothing is then done.
// clang-format off
EM_JS(void, amourette_page_first_frame, (), {
  if (globalThis.amourette) amourette.firstFrameShown();
});
EM_JS(void, amourette_page_waiting, (const char* part), {
  if (globalThis.amourette) amourette.waitingForPart(UTF8ToString(part));
});
EM_JS(void, amourette_page_ended, (int code, const char* why), {
  if (globalThis.amourette) amourette.ended(code, UTF8ToString(why));
});
EM_JS(void, amourette_page_keep_file, (const char* path), {
  if (globalThis.amourette) amourette.storage.keep(UTF8ToString(path));
});
// The arguments must be valid JSON, since JSON.parse throws on anything else; the page gets the
// parsed value, not the text.
EM_JS(int, amourette_page_native_call, (const char* method, const char* args), {
  if (!globalThis.amourette) return 0;
  return amourette.native.call(UTF8ToString(method), JSON.parse(UTF8ToString(args))) ? 1 : 0;
});
EM_JS(int, amourette_page_open, (const char* url), {
  if (!globalThis.amourette) return 0;
  return amourette.openInNewTab(UTF8ToString(url)) ? 1 : 0;
});
// clang-format on

namespace engine::web::page {

void FirstFrameShown() { amourette_page_first_frame(); }
// The pointer need only last for the call: UTF8ToString copies the text into a JavaScript string,
// which the page may keep.
void WaitingForPart(const std::string& part) { amourette_page_waiting(part.c_str()); }
void Ended(int exitCode, const std::string& why) { amourette_page_ended(exitCode, why.c_str()); }
void KeepFile(const std::string& path) { amourette_page_keep_file(path.c_str()); }

bool NativeCall(const std::string& method, const std::string& argumentsJson) {
  return amourette_page_native_call(method.c_str(), argumentsJson.c_str()) != 0;
}

bool OpenInNewTab(const std::string& url) { return amourette_page_open(url.c_str()) != 0; }

}  // namespace engine::web::page
