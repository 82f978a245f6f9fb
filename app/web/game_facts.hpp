#pragma once

#include <string>

namespace er {

class App;

// What the automation console would answer about the running game, for the browser test
// and for debugging in the page: the scene, a component field by its documented name, a
// stored key, the buttons on screen. Answers are written as the console writes them ("USIRO" as a
// JSON string, 1, absent, error: ...).
std::string sceneFact(App& app);
std::string fieldFact(App& app, const std::string& object, const std::string& field);
std::string storeFact(App& app, const std::string& key);
// 1 if the object and all its parents are active, else 0.
std::string shownFact(App& app, const std::string& object);
// Every button a tap would reach now, as the console's `buttons` lists them: object, rect in
// screen reference pixels, and the bound handlers as "OBJECT.HANDLER".
std::string buttonsFact(App& app);

}  // namespace er
