# Build helpers shared by every folder's CMakeLists.txt.

set(QB_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)
if(QB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_library(qb_driver_pins OBJECT ${PROJECT_SOURCE_DIR}/tests/support/DriverPins.cpp)
  target_compile_options(qb_driver_pins PRIVATE ${QB_WARNINGS})
endif()

# qb_sanitizer_pins(<executable>)
# In a sanitizer build, the program keeps the GL driver libraries loaded to its exit so
# the leak check can see their allocations (tests/support/DriverPins.cpp); else nothing.
function(qb_sanitizer_pins target)
  if(QB_SANITIZE)
    target_link_libraries(${target} PRIVATE qb_driver_pins)
  endif()
endfunction()
if(QB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QB_FUZZ needs clang (scripts/fuzz sets it)")
  endif()
  # clang 14 cannot emit the function-type check in coroutine frames; the rest of
  # UBSan stays on.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds, in name order, every subdirectory of DIR that has a CMakeLists.txt; a
# subdirectory without one is searched further down (tests/platform/engine/...).
function(qb_add_subdirectories dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(NOT EXISTS ${base})
    return()
  endif()
  file(GLOB children RELATIVE ${base} ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${base}/${child})
      if(EXISTS ${base}/${child}/CMakeLists.txt)
        add_subdirectory(${base}/${child} ${CMAKE_CURRENT_BINARY_DIR}/${dir}/${child})
      else()
        qb_add_subdirectories(${dir}/${child})
      endif()
    endif()
  endforeach()
endfunction()

# qb_library(NAME <target> SOURCES ... [DEPS ...])
# A layer library; its public include root is the repository root so that
# headers are included as "platform/engine/GameObject.h".
function(qb_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    message(STATUS "${A_NAME}: no sources yet, skipped")
    return()
  endif()
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${A_NAME} PRIVATE ${QB_WARNINGS})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
endfunction()

# qb_test(NAME <exe> SOURCES ... [DEPS ...])
# One GoogleTest executable; every test case becomes a ctest test. The shared main
# (tests/support/TestMain.cpp) sets the headless environment.
function(qb_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    message(STATUS "${A_NAME}: no sources yet, skipped")
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${QB_WARNINGS})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} test_main GTest::gtest GTest::gmock Threads::Threads)
  qb_sanitizer_pins(${A_NAME})
  target_compile_definitions(${A_NAME} PRIVATE
    QB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QB_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${A_NAME}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# qb_source_fingerprint(TARGET <target> NAME <macro> HEADER <file name> FILES ...)
# A generated header, on the target's include path, defining <macro> as a hash of the
# files' contents; it is made anew whenever one of them changes. Content the game makes
# at run time and keeps between runs (painted pictures, synthesised sounds) puts it in
# its cache keys, so a change of the code that makes the content makes it anew.
function(qb_source_fingerprint)
  cmake_parse_arguments(A "" "TARGET;NAME;HEADER" "FILES" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/fingerprint)
  set(out ${dir}/${A_HEADER})
  string(JOIN "|" files_arg ${A_FILES})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNAME=${A_NAME} "-DFILES=${files_arg}"
      -P ${PROJECT_SOURCE_DIR}/cmake/SourceFingerprint.cmake
    DEPENDS ${A_FILES} ${PROJECT_SOURCE_DIR}/cmake/SourceFingerprint.cmake
    COMMENT "Fingerprint ${A_HEADER}" VERBATIM)
  target_sources(${A_TARGET} PRIVATE ${out})
  target_include_directories(${A_TARGET} PRIVATE ${dir})
endfunction()
