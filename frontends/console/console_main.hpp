#pragma once

namespace er {

// `escape-room console [options]`: runs the game headless, driven from standard input.
int consoleMain(int argc, char** argv);
// `escape-room check-scene FILE...`: validates scene files.
int checkSceneMain(int argc, char** argv);
// `escape-room types`: prints the game's own tables as JSON (fields, handlers, views, locks).
int typesMain();

}  // namespace er
