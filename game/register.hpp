#pragma once

namespace er {

class ComponentRegistry;

// Every component type and button kind the game's scene files may name.
void registerGameComponents(ComponentRegistry& registry);

}  // namespace er
