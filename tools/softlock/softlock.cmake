# The hint follower and the softlock proof: from states that random play reaches, following
# the hints reaches the end screen. A short form runs in the test suite of every build folder
# (new games and stored games, adverts filling and not), labelled slow like the other suites
# that take many seconds; docs/testing.md gives the commands of the long forms.
add_library(er_softlock STATIC tools/softlock/hint_follower.cpp tools/softlock/goal_progress.cpp)
er_target(er_softlock)
target_link_libraries(er_softlock PUBLIC er_random_play)

add_executable(softlock_check tools/softlock/main.cpp)
er_target(softlock_check)
target_link_libraries(softlock_check PRIVATE er_softlock)
target_compile_definitions(softlock_check PRIVATE ER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(softlock_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(TARGET er_tests)
  target_link_libraries(er_tests PRIVATE er_softlock)
  # Twelve new games and twelve stored games, in halves that CTest runs side by side.
  foreach(half 1 2)
    math(EXPR first "1 + 6 * (${half} - 1)")
    math(EXPR stored "101 + 6 * (${half} - 1)")
    add_test(NAME softlock.new_games.${half} COMMAND softlock_check --first ${first} --seeds 6)
    add_test(NAME softlock.stored_games.${half}
             COMMAND softlock_check --first ${stored} --seeds 6 --progress 0.5)
    set_tests_properties(softlock.new_games.${half} softlock.stored_games.${half}
                         PROPERTIES TIMEOUT 900 LABELS slow)
  endforeach()
endif()
