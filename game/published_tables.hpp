#pragma once

#include <string>

namespace er {

class ComponentRegistry;

// The game's own tables as one JSON text, for the tools and tests that must agree with the
// code: every component type's published fields and handlers, the view names in canvas
// order, every lock family's locks with their controls, the lock-open rows and the number
// of walkthrough pages. `escape-room types` prints it; tools/scene/game-tables.json holds
// the same, for the tools, and a test keeps it current.
std::string publishedTables(const ComponentRegistry& registry);

}  // namespace er
