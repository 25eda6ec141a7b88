# One CTest test per GoogleTest suite. Starting a test program costs more than most of its
# cases take (natively the sanitizers' start and exit scan, under Wine a process start), so
# the cases of one suite run in one process. A suite whose cases each take many seconds is
# split: one test per case, so that on many cores no single test holds the lane. The suites
# are listed when CTest runs, from the built program, and the listing is kept until the
# program changes.

set(VESTREL_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_suites_add.cmake)

# vestrel_test_suites(TARGET LABEL TIMEOUT [LOCK NAME] [SPLIT_LOCK NAME] [SPLIT SUITE...]):
# TIMEOUT is a suite's of one case (and each case's of a split suite); each further case adds
# VESTREL_TEST_SUITE_CASE_SECONDS. LOCK keeps the suites of one lock apart. The cases of the
# SPLIT suites are tests of their own, kept apart by SPLIT_LOCK where they wait for one another.
set(VESTREL_TEST_SUITE_CASE_SECONDS 20)

function(vestrel_test_suites target label timeout)
  cmake_parse_arguments(ARG "" "LOCK;SPLIT_LOCK" "SPLIT" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(suites_target [==[${target}]==])
set(suites_program [==[$<TARGET_FILE:${target}>]==])
set(suites_emulator [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(suites_listing [==[${base}_cases.txt]==])
set(suites_directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(suites_label [==[${label}]==])
set(suites_timeout ${timeout})
set(suites_case_seconds ${VESTREL_TEST_SUITE_CASE_SECONDS})
set(suites_lock [==[${ARG_LOCK}]==])
set(suites_split [==[${ARG_SPLIT}]==])
set(suites_split_lock [==[${ARG_SPLIT_LOCK}]==])
include([==[${VESTREL_TEST_SUITES_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()
