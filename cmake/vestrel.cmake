# Shared build rules: compiler flags and the component and test helpers.

find_program(VESTREL_CCACHE ccache)
if(VESTREL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${VESTREL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VESTREL_CCACHE})
endif()

add_library(vestrel_options INTERFACE)
target_compile_options(vestrel_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(vestrel_options INTERFACE ${PROJECT_SOURCE_DIR}/source/app)

if(WIN32)
  set(VESTREL_WINDOWS ON)
  # Test programs run through a wrapper of Wine that tries a test listing again when Wine
  # dies before main (the toolchain's plain "wine" is kept for the libraries' own builds).
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-emulator)
  target_compile_definitions(vestrel_options INTERFACE UNICODE _UNICODE WINVER=0x0A00 _WIN32_WINNT=0x0A00)
  # Self-contained executables: nothing of the run-time library is looked up at start.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # GNU ld spends 40 to 100 s on each test executable (mostly its debug information), lld about
  # a second. The cross compiler ignores -fuse-ld=lld: a specs file names the linker instead.
  find_program(VESTREL_LLD ld.lld REQUIRED)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lld.specs CONTENT "*linker:\n${VESTREL_LLD}\n\n")
  add_link_options(-specs=${CMAKE_BINARY_DIR}/lld.specs)
  # With the file alignment equal to the section alignment (4096, the default) Wine maps the
  # image straight from the file; otherwise every start reads all sections in, debug info
  # included (0.8 s for a test run).
  add_link_options(-Wl,--file-alignment=4096)
  # Wine's dbghelp reads DWARF 4, not g++ 12's default 5: call stacks need it to name frames.
  add_compile_options(-gdwarf-4)
  # A hardware fault is translated into a C++ exception thrown from the faulting instruction;
  # GCC unwinds through a frame only where that instruction lies in a call-site range.
  add_compile_options(-fnon-call-exceptions)
else()
  set(VESTREL_WINDOWS OFF)
  # A position-independent test executable spends half of each start relocating millions of
  # pointers (and faulting in their pages) before the first test runs.
  add_link_options(-no-pie)
  # A fifth of GNU ld's time for the same executable.
  add_link_options(-fuse-ld=lld)
endif()

# Line tables and function names are all that call stacks (dbghelp under Wine) and the
# sanitizers' reports read; full debug information cost a fifth of each compile and most of
# each link. After -gdwarf-4, which would raise the level again.
set(VESTREL_DEBUG_INFO -g1 CACHE STRING "Debug information of the lanes that have any (-g for full)")
add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:${VESTREL_DEBUG_INFO}>)

if(VESTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(NOT VESTREL_FUZZ)
    # The test lane leaves out the two checks put on every dereference, which cost a third of
    # each compile and half the static data every test start and leak scan goes through:
    # ASan already stops at a null dereference, and x86-64 loads unaligned data. Fuzzing of
    # outside input, where unaligned reads live, keeps them.
    add_compile_options(-fno-sanitize=alignment,null)
  endif()
endif()
if(VESTREL_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # The lane's own check that it is what it claims (test/veru/harness/lane_test.cpp).
  target_compile_definitions(vestrel_options INTERFACE VESTREL_THREAD_LANE=1)
endif()
if(VESTREL_HEAP_SYSTEM_ALLOCATOR)
  target_compile_definitions(vestrel_options INTERFACE VERU_HEAP_SYSTEM_ALLOCATOR=1)
endif()

# vestrel_component(NAME [WINDOWS_ONLY|NATIVE_ONLY] [LIBS ...] [ALONE FILE...])
# One static library per component, from every source below source/app/NAME, compiled in
# unity batches; ALONE names files (relative to source/app/NAME) compiled on their own.
function(vestrel_component name)
  cmake_parse_arguments(ARG "WINDOWS_ONLY;NATIVE_ONLY" "" "LIBS;ALONE" ${ARGN})
  if(ARG_WINDOWS_ONLY AND NOT VESTREL_WINDOWS)
    return()
  endif()
  if(ARG_NATIVE_ONLY AND VESTREL_WINDOWS)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.c)
  # A component's program/ folder holds executables' entry points, not library code.
  list(FILTER sources EXCLUDE REGEX "/${name}/program/")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC vestrel_options ${ARG_LIBS})
  if(VESTREL_UNITY_LIBRARIES)
    vestrel_unity(${name} ${VESTREL_UNITY_BATCH} ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${ARG_ALONE})
  endif()
endfunction()

# Reading the framework's, the system's and GoogleTest's headers is much of each batch's time:
# larger batches read them fewer times.
set(VESTREL_UNITY_BATCH 16 CACHE STRING "Library source files compiled together in one translation unit")
set(VESTREL_TEST_UNITY_BATCH 16 CACHE STRING "Test source files compiled together in one translation unit")
option(VESTREL_UNITY_LIBRARIES "Compile the libraries in unity batches (file by file: every include checked alone)" ON)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# vestrel_unity(TARGET BATCH FOLDER [FILE...]): the target's files are compiled in batches of BATCH: each would
# otherwise spend most of its time reading the same framework, system and GoogleTest headers.
# The FILEs (relative to FOLDER) are compiled on their own. What the batched files keep to
# themselves (names in anonymous namespaces, static functions, namespace-scope variables and
# types, macros) must be unique among them, since batches change as files come and go: before
# the target compiles, scripts/file-local-names names every repeated one and fails.
function(vestrel_unity target batch folder)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # A batched file is an included one, so types in its anonymous namespace would be reported.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  get_target_property(sources ${target} SOURCES)
  foreach(file ${ARGN})
    if(NOT ${folder}/${file} IN_LIST sources)
      message(FATAL_ERROR "${target}: ${file}, to be compiled alone, is none of its files below ${folder}")
    endif()
    set_source_files_properties(${folder}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  # At the end of the folder's list file, so sources added to the target later are checked too
  # (a deferred call expands its arguments when it runs, hence the code with the values in it).
  cmake_language(EVAL CODE "cmake_language(DEFER CALL vestrel_unity_check [[${target}]] [[${folder}]])")
endfunction()

function(vestrel_unity_check target folder)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  foreach(file ${sources})
    get_source_file_property(alone ${file} SKIP_UNITY_BUILD_INCLUSION)
    if(alone)
      list(REMOVE_ITEM sources ${file})
    endif()
  endforeach()
  set(script ${PROJECT_SOURCE_DIR}/scripts/file-local-names)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.file-local-names)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${script} --stamp ${stamp} --headers ${folder} ${target} ${sources}
    DEPENDS ${script} ${sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "File-local names of ${target}"
    VERBATIM)
  add_custom_target(${target}_file_local_names DEPENDS ${stamp})
  add_dependencies(${target} ${target}_file_local_names)
endfunction()

# vestrel_test(NAME [SERIAL] [TIMEOUT SECONDS] LIBS ... [ALONE FILE...] [SPLIT SUITE... [SPLIT_LOCK LOCK]]):
# one GoogleTest executable from test/NAME (ALONE as for vestrel_unity, relative to test/NAME),
# each test suite registered with CTest and labelled with NAME (scripts/test runs the
# windows lane inside xvfb-run, so tests may open windows). SERIAL suites of one executable never run
# at the same time as each other (they share machine-wide state, such as the
# Wine prefix's registry and broadcasts to every window). TIMEOUT (300 s by default) is a
# one-case suite's, for executables whose cases wait their turn for the screen. Each case of a
# SPLIT suite is a test of its own; SPLIT_LOCK is the CTest lock of those cases.
include(${CMAKE_CURRENT_LIST_DIR}/test_suites.cmake)

# The thread lane leaves out the test programs test/tsan_left_out.txt names: it costs a
# build of each program, and one that starts no thread can show no race.
if(VESTREL_SANITIZE_THREAD)
  file(STRINGS ${PROJECT_SOURCE_DIR}/test/tsan_left_out.txt VESTREL_TSAN_LEFT_OUT REGEX "^[a-z]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/test/tsan_left_out.txt)
endif()

function(vestrel_test name)
  cmake_parse_arguments(ARG "SERIAL" "TIMEOUT;SPLIT_LOCK" "LIBS;ALONE;SPLIT" ${ARGN})
  if(VESTREL_SANITIZE_THREAD AND name IN_LIST VESTREL_TSAN_LEFT_OUT)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  foreach(lib ${ARG_LIBS})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_test ${sources})
  vestrel_unity(${name}_test ${VESTREL_TEST_UNITY_BATCH} ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${ARG_ALONE})
  # The test code itself is not what is measured or shipped: unoptimised it compiles in less
  # than half the time it takes at -O2, while the libraries under test keep the lane's optimisation.
  target_compile_options(${name}_test PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
  target_link_libraries(${name}_test PRIVATE ${ARG_LIBS} vestrel_options GTest::gtest_main)
  set(lock "")
  if(ARG_SERIAL)
    set(lock LOCK ${name})
  endif()
  vestrel_test_suites(${name}_test ${name} ${ARG_TIMEOUT} ${lock} SPLIT ${ARG_SPLIT} SPLIT_LOCK ${ARG_SPLIT_LOCK})
endfunction()
