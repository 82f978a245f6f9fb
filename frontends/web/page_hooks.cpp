/*
 * Forwards sound and page-opening requests to the page script's hooks, passing ids and addresses
 * as C strings that the script decodes during the call.
 */
#include "frontends/web/page_hooks.hpp"

#include <emscripten.h>

#include "engine/assets.hpp"

namespace er {

namespace {

// clang-format off
EM_JS(void, pagePlayClip, (const char* id), { Module.hooks.playClip(UTF8ToString(id)); });
// A null id stays null for the script, meaning no clip, where UTF8ToString would give an empty
// string.
EM_JS(void, pageSetMusic, (const char* id),
      { Module.hooks.setMusic(id ? UTF8ToString(id) : null); });
EM_JS(void, pageOpen, (const char* url), { Module.hooks.openPage(UTF8ToString(url)); });
// clang-format on

}  // namespace

void PageAudio::playClip(std::string_view, const Clip& clip) {
  pagePlayClip(clip.id.c_str());
}

void PageAudio::setMusic(const Clip* clip) {
  pageSetMusic(clip ? clip->id.c_str() : nullptr);
}

void PageOpener::launch(const std::string& url) {
  pageOpen(url.c_str());
}

}  // namespace er
