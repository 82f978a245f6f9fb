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
  # Ten minutes of game time in all, from two fresh games.
  foreach(seed 1 2)
    add_test(NAME random_play.seed${seed} COMMAND random_play --seed ${seed} --minutes 5)
    set_tests_properties(random_play.seed${seed} PROPERTIES TIMEOUT 1500)
  endforeach()
endif()
