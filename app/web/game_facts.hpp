#pragma once

#include <string>

namespace er {

class App;

// What the automation console would answer about the running game, for the browser test
// and for debugging in the page: the scene, a component field by its documented name, a
// stored key. Answers are written as the console writes them ("USIRO" as a JSON string,
// 1, absent, error: ...).
std::string sceneFact(App& app);
std::string fieldFact(App& app, const std::string& object, const std::string& field);
std::string storeFact(App& app, const std::string& key);

}  // namespace er
