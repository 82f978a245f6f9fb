# What the browser build needs before the core libraries are defined.

# One exception model for every object file: the scene loader and the console catch their
# own errors, so exceptions must work, and WebAssembly's native ones are the small, fast kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The JSON library is header-only. Debian's copy sits in /usr/include beside the host's C
# headers, which must never reach the WebAssembly compiler, so only its own folder is linked
# into the build tree and put on the include path.
set(ER_JSON_HEADERS /usr/include/nlohmann CACHE PATH "Folder of the nlohmann JSON headers")
if(NOT EXISTS ${ER_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "No JSON headers in ${ER_JSON_HEADERS}: install nlohmann-json3-dev")
endif()
set(ER_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${ER_WEB_INCLUDE})
file(CREATE_LINK ${ER_JSON_HEADERS} ${ER_WEB_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${ER_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# The WebAssembly standard library lacks floating-point to_chars and from_chars, which the
# core uses for its number texts: every file sees our declarations, cabin links them in.
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/charconv_compat.hpp)
