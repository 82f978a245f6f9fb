#pragma once

// The player's words for what the game shows, read from assets/words/<language>/: a
// description per room view, an accessible name per button, a sentence per overlay that
// changes what a view shows, a word per picture that tells a control's state (a wheel's
// face, a lit lamp), a name and a close-up description per item, a caption per sound clip,
// and the texts of the title, the dialogs and the walkthrough's pages. Every text keeps a
// stable id (its key in its file) so that it can be translated.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace er {

struct ItemWords {
  std::string name;
  std::string description;
};

struct Words {
  std::unordered_map<std::string, std::string> views;        // room view -> description
  std::unordered_map<std::string, std::string> buttons;      // object -> accessible name
  std::unordered_map<std::string, std::string> handlers;     // "Object.Handler" -> name
  std::vector<std::pair<std::string, std::string>> endings;  // object-name ending -> name
  // Object, or picture an overlay shows, -> the sentence added to a view while it shows.
  std::unordered_map<std::string, std::string> overlays;
  std::unordered_map<std::string, std::string> states;  // picture -> state of a control
  // What covers the room or stands for the whole screen while drawn: an object's text (a
  // dialog, the menu, the end screen; a scene's name for the scene itself), or the text of the
  // picture it shows (a walkthrough page, an item's close-up).
  std::unordered_map<std::string, std::string> screens;
  std::unordered_map<std::string, std::string> pictureTexts;
  std::unordered_map<std::string, ItemWords> items;      // "1" … "21" and variants
  std::unordered_map<std::string, std::string> clips;    // clip -> caption
  std::unordered_map<std::string, std::string> phrases;  // the fixed phrases below

  // A fixed phrase by id ("pickedUp", "unlocked", "withState", …); the id itself if missing.
  std::string phrase(std::string_view id) const;
  // The name a button gets: by its object, else by the ending of its object's name, else by
  // a handler bound on it ("Object.Handler", where a '*' in the rule stands for any text).
  std::optional<std::string> buttonName(std::string_view object,
                                        const std::vector<std::string>& handlers) const;
};

// Fills `phrase`'s {name} placeholders from `values` (name, value pairs).
std::string fillPhrase(std::string text,
                       std::initializer_list<std::pair<std::string_view, std::string_view>> values);

// Reads the words of `language` below `assetRoot`/words; a missing folder gives no words
// (true), a file that is not what it should be gives false and messages.
bool loadWords(const std::string& assetRoot, const std::string& language, Words& out,
               std::vector<std::string>& errors);

}  // namespace er
