# One CTest test per GoogleTest suite. Starting a test program costs more than most of its
# cases take (natively the sanitizers' start and exit scan, under Wine a process start), so
# the cases of one suite run in one process. The suites are listed when CTest runs, from the
# built program, and the listing is kept until the program changes.

set(VESTREL_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_suites_add.cmake)

# vestrel_test_suites(TARGET LABEL TIMEOUT [LOCK NAME]): TIMEOUT is a suite's of one case; each
# further case adds VESTREL_TEST_SUITE_CASE_SECONDS. LOCK keeps the suites of one lock apart.
set(VESTREL_TEST_SUITE_CASE_SECONDS 20)

function(vestrel_test_suites target label timeout)
  cmake_parse_arguments(ARG "" "LOCK" "" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(suites_target [==[${target}]==])
set(suites_program [==[$<TARGET_FILE:${target}>]==])
set(suites_emulator [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(suites_listing [==[${base}.txt]==])
set(suites_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(suites_label [==[${label}]==])
set(suites_timeout ${timeout})
set(suites_case_seconds ${VESTREL_TEST_SUITE_CASE_SECONDS})
set(suites_lock [==[${ARG_LOCK}]==])
include([==[${VESTREL_TEST_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
