# Shared build settings: warnings, sanitizers and the staged program folder.

set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=${VELMORA_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${VELMORA_SANITIZE})
endif()

add_compile_options(-Wall -Wextra)

# build/Velmora is the ready-to-run program folder.
set(VELMORA_STAGE_DIR ${CMAKE_BINARY_DIR}/Velmora)
file(MAKE_DIRECTORY ${VELMORA_STAGE_DIR}/Devices ${VELMORA_STAGE_DIR}/Documents ${VELMORA_STAGE_DIR}/Logs)

# A program of the suite: lives in the program folder, finds our libraries beside it.
function(velmora_stage_executable target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VELMORA_STAGE_DIR}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
endfunction()

# A shared library of the suite; subdir is relative to the program folder ("" or "Devices").
function(velmora_stage_library target subdir)
  if(subdir STREQUAL "")
    set(rpath "$ORIGIN")
  else()
    set(rpath "$ORIGIN:$ORIGIN/..")
  endif()
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VELMORA_STAGE_DIR}/${subdir}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${rpath}")
endfunction()

# Copies a data file into the program folder at build time.
function(velmora_stage_data source destination)
  configure_file(${source} ${VELMORA_STAGE_DIR}/${destination} COPYONLY)
endfunction()

# A GoogleTest executable registered with ctest; LABELS: unit, serial, threads, e2e, gui.
function(velmora_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${target} PRIVATE
    VELMORA_STAGE_DIR="${VELMORA_STAGE_DIR}"
    VELMORA_TOOLS_DIR="${CMAKE_BINARY_DIR}/tools"
    VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Discovered tests take one label: several are joined, and ctest -L matches by pattern.
  string(REPLACE ";" "," labels "${ARG_LABELS}")
  gtest_discover_tests(${target}
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
include(GoogleTest)
