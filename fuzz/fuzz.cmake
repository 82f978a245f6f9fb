# The fuzz entry functions, shared by the libFuzzer targets and the regression test, and,
# with ER_FUZZ, the libFuzzer targets themselves (a clang build of its own: tools/fuzz).
add_library(er_fuzz_entries STATIC
  fuzz/scene_loader_entry.cpp fuzz/store_file_entry.cpp fuzz/console_entry.cpp
  fuzz/run_input.cpp)
er_target(er_fuzz_entries)
target_link_libraries(er_fuzz_entries PUBLIC er_console)
target_compile_definitions(er_fuzz_entries PRIVATE ER_FUZZ_ASSETS="${PROJECT_SOURCE_DIR}/assets")
if(TARGET er_tests)
  target_link_libraries(er_tests PRIVATE er_fuzz_entries)
endif()

if(ER_FUZZ)
  foreach(target fuzz_scene_loader fuzz_store_file fuzz_console)
    add_executable(${target} fuzz/${target}.cpp)
    er_target(${target})
    target_link_libraries(${target} PRIVATE er_fuzz_entries)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
endif()
