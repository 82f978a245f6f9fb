# The room frame counted under callgrind (tools/bench/callgrind-frame).
if(ER_BENCH)
  add_executable(room_frames tools/bench/room_frames.cpp)
  er_target(room_frames)
  target_link_libraries(room_frames PRIVATE er_console)
  target_compile_definitions(room_frames PRIVATE ER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(room_frames PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
