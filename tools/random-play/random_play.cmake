# The seeded random player: a library the tests use, the random_play program, and its short
# run in the test suite (the full hour is documented in docs/testing.md).
add_library(er_random_play STATIC tools/random-play/random_player.cpp
                                  tools/random-play/room_invariants.cpp)
er_target(er_random_play)
target_link_libraries(er_random_play PUBLIC er_console)

add_executable(random_play tools/random-play/main.cpp)
er_target(random_play)
target_link_libraries(random_play PRIVATE er_random_play)
target_compile_definitions(random_play PRIVATE ER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(random_play PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(TARGET er_tests)
  target_link_libraries(er_tests PRIVATE er_random_play)
  # Ten minutes of game time in all: a new game, and a stored game with half the flags set.
  add_test(NAME random_play.new_game COMMAND random_play --seed 1 --minutes 5)
  add_test(NAME random_play.stored_game COMMAND random_play --seed 2 --minutes 5 --progress 0.5)
  set_tests_properties(random_play.new_game random_play.stored_game PROPERTIES TIMEOUT 1500)
endif()
