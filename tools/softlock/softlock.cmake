# The hint follower and the softlock proof: from states that random play reaches, following
# the hints reaches the end screen. A short form runs in the test suite of every build folder
# (a new game and a stored game, adverts filling and not); the long form is labelled slow
# (docs/testing.md gives its command).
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
  add_test(NAME softlock.new_games COMMAND softlock_check --first 1 --seeds 12)
  add_test(NAME softlock.stored_games COMMAND softlock_check --first 101 --seeds 12 --progress 0.5)
  set_tests_properties(softlock.new_games softlock.stored_games PROPERTIES TIMEOUT 900)
  add_test(NAME softlock.long COMMAND softlock_check --first 1000 --seeds 60 --progress 0.4
                                      --bursts 5 --burst-seconds 60)
  set_tests_properties(softlock.long PROPERTIES LABELS slow TIMEOUT 7200)
endif()
