# Shared build settings: warnings, sanitizers and the staged program folder.

set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=${VELMORA_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${VELMORA_SANITIZE})
endif()

add_compile_options(-Wall -Wextra)

# A machine that builds again (CI on a developer's machine, a second work tree) recompiles only
# what changed. scripts/build makes the cache ignore which folder the tree is in. A launcher given
# on the command line (scripts/measure-build's timer) takes its place.
find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${VELMORA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMORA_CCACHE})
endif()

# GNU gold links a program in a third to a half of the CPU time of the default linker, and the
# build links some seventy. Sanitizer builds keep the default linker: gold warns about
# the sanitizer runtimes' symbols.
if(NOT VELMORA_SANITIZE)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold VELMORA_HAVE_GOLD)
  if(VELMORA_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# build/Velmora is the ready-to-run program folder. The install lays out the same folder
# from the rules below only, so nothing a run or a test leaves in build/Velmora is shipped.
set(VELMORA_STAGE_DIR ${CMAKE_BINARY_DIR}/Velmora)
# Installed, the program folder is read-only and shared: each operator's station folder is
# made from its data files on first start (platform/StationFolder).
set(VELMORA_INSTALL_DIR lib/velmora)
file(MAKE_DIRECTORY ${VELMORA_STAGE_DIR}/Devices ${VELMORA_STAGE_DIR}/Documents ${VELMORA_STAGE_DIR}/Logs)

# Every file staged on purpose, relative to the program folder, for the install check.
function(velmora_note_staged file)
  set_property(GLOBAL APPEND PROPERTY VELMORA_STAGED_FILES ${file})
endfunction()

# A program of the suite: lives in the program folder, finds our libraries beside it.
function(velmora_stage_executable target)
  set_property(GLOBAL APPEND PROPERTY VELMORA_STAGED_TARGETS ${target})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VELMORA_STAGE_DIR}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} RUNTIME DESTINATION ${VELMORA_INSTALL_DIR})
  velmora_note_staged("$<TARGET_FILE_NAME:${target}>")
endfunction()

# A shared library of the suite; subdir is relative to the program folder ("" or "Devices").
function(velmora_stage_library target subdir)
  set_property(GLOBAL APPEND PROPERTY VELMORA_STAGED_TARGETS ${target})
  if(subdir STREQUAL "")
    set(rpath "$ORIGIN")
  else()
    set(rpath "$ORIGIN:$ORIGIN/..")
  endif()
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VELMORA_STAGE_DIR}/${subdir}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${rpath}")
  install(TARGETS ${target} LIBRARY DESTINATION ${VELMORA_INSTALL_DIR}/${subdir})
  if(subdir STREQUAL "")
    velmora_note_staged("$<TARGET_FILE_NAME:${target}>")
  else()
    velmora_note_staged("${subdir}/$<TARGET_FILE_NAME:${target}>")
  endif()
endfunction()

# Copies a data file into the program folder at build time.
function(velmora_stage_data source destination)
  configure_file(${source} ${VELMORA_STAGE_DIR}/${destination} COPYONLY)
  get_filename_component(folder ${destination} DIRECTORY)
  get_filename_component(name ${destination} NAME)
  install(FILES ${source} DESTINATION ${VELMORA_INSTALL_DIR}/${folder} RENAME ${name})
  velmora_note_staged(${destination})
  set_property(GLOBAL APPEND PROPERTY VELMORA_DATA_FILES ${destination})
endfunction()

# A data file the build writes into the program folder (a picture drawn by our own code) with
# the target that writes it: installed and copied into station folders like the files in data/.
function(velmora_stage_generated_data destination target)
  set_property(GLOBAL APPEND PROPERTY VELMORA_STAGED_TARGETS ${target})
  get_filename_component(folder ${destination} DIRECTORY)
  install(FILES ${VELMORA_STAGE_DIR}/${destination} DESTINATION ${VELMORA_INSTALL_DIR}/${folder})
  velmora_note_staged(${destination})
  set_property(GLOBAL APPEND PROPERTY VELMORA_DATA_FILES ${destination})
endfunction()

# The data files a station folder starts from, listed beside the programs, and the marker
# that tells an installation from a portable folder. The install lays out exactly the staged
# files and the marker: the list is written at generate time and checked by a test.
# velmora_staged builds everything the install lays out.
function(velmora_write_staged_list)
  get_property(targets GLOBAL PROPERTY VELMORA_STAGED_TARGETS)
  add_custom_target(velmora_staged)
  add_dependencies(velmora_staged ${targets})
  get_property(data GLOBAL PROPERTY VELMORA_DATA_FILES)
  string(REPLACE ";" "\n" lines "${data}")
  file(GENERATE OUTPUT ${VELMORA_STAGE_DIR}/velmora-data.txt CONTENT "${lines}\n")
  install(FILES ${VELMORA_STAGE_DIR}/velmora-data.txt DESTINATION ${VELMORA_INSTALL_DIR})
  file(WRITE ${CMAKE_BINARY_DIR}/velmora-installed "")
  install(FILES ${CMAKE_BINARY_DIR}/velmora-installed DESTINATION ${VELMORA_INSTALL_DIR})
  velmora_note_staged(velmora-data.txt)
  velmora_note_staged(velmora-installed)
  get_property(files GLOBAL PROPERTY VELMORA_STAGED_FILES)
  string(REPLACE ";" "\n" lines "${files}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/staged-files.txt CONTENT "${lines}\n")
endfunction()

# A GoogleTest executable registered with ctest; LABELS: unit, serial, threads, e2e, gui.
# TIMED: a gtest filter of the tests that time the driver's own waits (a reply due within its
# deadline, a keyer pause of so many seconds). They hold one lock, so no two run together, and
# all but one of the job slots of a run at two tests a core: there at most one other test runs
# beside them, and at one test a core they run alone.
cmake_host_system_information(RESULT VELMORA_CORES QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR VELMORA_TIMED_SLOTS "2 * ${VELMORA_CORES} - 1")
function(velmora_add_gtest target)
  cmake_parse_arguments(ARG "" "TIMED" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${target} PRIVATE
    VELMORA_STAGE_DIR="${VELMORA_STAGE_DIR}"
    VELMORA_TOOLS_DIR="${CMAKE_BINARY_DIR}/tools"
    VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Discovered tests take one label: several are joined, and ctest -L matches by pattern.
  string(REPLACE ";" "," labels "${ARG_LABELS}")
  set(properties LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_TIMED)
    gtest_discover_tests(${target} TEST_FILTER "${ARG_TIMED}"
      PROPERTIES ${properties} RESOURCE_LOCK velmora_timed PROCESSORS ${VELMORA_TIMED_SLOTS}
      DISCOVERY_TIMEOUT 60)
    set(untimed "-${ARG_TIMED}")
  else()
    set(untimed "*")
  endif()
  gtest_discover_tests(${target} TEST_FILTER "${untimed}" PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
  velmora_label_builds("${ARG_LABELS}" ${target})
endfunction()
include(GoogleTest)

# Each test label has a target that builds what its tests run, velmora_tests_<label>, so a
# sanitizer build makes only what the labels it runs need (scripts/run-sanitized). What a
# test program loads at run time (the driver, the simulator) comes with its add_dependencies.
function(velmora_label_builds labels)
  foreach(label IN LISTS labels)
    if(NOT TARGET velmora_tests_${label})
      add_custom_target(velmora_tests_${label})
    endif()
    add_dependencies(velmora_tests_${label} ${ARGN})
  endforeach()
endfunction()

# What a test registered with add_test runs, built with the targets of its labels.
function(velmora_test_builds test)
  get_test_property(${test} LABELS labels)
  if(NOT labels)
    message(FATAL_ERROR "test ${test} has no labels")
  endif()
  string(REPLACE "," ";" labels "${labels}")
  velmora_label_builds("${labels}" ${ARGN})
endfunction()
