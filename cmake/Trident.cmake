# One library per subsystem folder, made of every .cpp in it; a folder
# with no sources yet gives an interface library of its headers.
function(trident_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(ARGN)
      target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
  endif()
endfunction()

# The program and its drawing module carry their own copy of the C++
# runtime (libstdc++ and libgcc linked statically, their symbols kept
# inside): binding the shared libstdc++ to itself is most of what the
# dynamic loader does when the program starts, for a table command more
# than all of its own work. The zone module, whose date library is linked
# to the shared libstdc++, binds it when a run names a zone. The sanitizers
# bring their own runtime, so their builds keep the shared one.
set(TRIDENT_LINKS_OWN_RUNTIME OFF)
if(TRIDENT_OWN_RUNTIME AND NOT TRIDENT_SANITIZE AND NOT EMSCRIPTEN
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(TRIDENT_LINKS_OWN_RUNTIME ON)
endif()
function(trident_own_runtime name)
  if(TRIDENT_LINKS_OWN_RUNTIME)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# A test, benchmark or fuzz target that reads time zones reads the zone
# database in its own process, not through the program's zone module.
function(trident_zones_in_process name)
  if(TARGET trident_zones_in_process)
    target_link_libraries(${name} PRIVATE trident_zones_in_process)
  endif()
endfunction()

# One test executable per tests/ folder, made of every *_test.cpp in it:
#   trident_tests(name library... [REFERENCE filter] [SLOW filter] [END_TO_END filter])
# Each test gets one CTest label: `reference` (against outside reference
# data), `slow` (seconds, or many under the sanitizers), `end-to-end` (the
# whole program on a script) for the tests that the GoogleTest filters name
# (patterns joined by ':'), `unit` for the others, so that `ctest -L unit`
# runs the fast ones.
function(trident_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REFERENCE;SLOW;END_TO_END" "")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  trident_zones_in_process(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TRIDENT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TRIDENT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(labelled "")
  foreach(kind REFERENCE SLOW END_TO_END)
    if(arg_${kind})
      string(TOLOWER ${kind} label)
      string(REPLACE "_" "-" label ${label})
      gtest_discover_tests(${name} TEST_FILTER "${arg_${kind}}" PROPERTIES LABELS ${label}
                           DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
      list(APPEND labelled ${arg_${kind}})
    endif()
  endforeach()
  if(labelled)
    list(JOIN labelled ":" others)
    set(unit_filter "-${others}")
  else()
    set(unit_filter "*")
  endif()
  gtest_discover_tests(${name} TEST_FILTER "${unit_filter}" PROPERTIES LABELS unit
                       DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
