# Run by CTest for one test program (the variables come from its include file): lists the
# program's suites when the program is newer than the kept listing, then adds a test per suite
# (per case of a split suite).
# A suite name another program already gave is told apart by the program's name.
cmake_policy(VERSION 3.20)


if(NOT EXISTS "${suites_program}")
  message(FATAL_ERROR "Test program not built: ${suites_program}")
endif()

if(NOT EXISTS "${suites_listing}" OR "${suites_program}" IS_NEWER_THAN "${suites_listing}")
  execute_process(COMMAND ${suites_emulator} "${suites_program}" --gtest_list_tests
    WORKING_DIRECTORY "${suites_directory}"
    TIMEOUT 120
    RESULT_VARIABLE suites_result
    OUTPUT_VARIABLE suites_output
    ERROR_VARIABLE suites_errors)
  if(NOT suites_result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${suites_program} failed (${suites_result}):\n${suites_output}\n${suites_errors}")
  endif()
  # A listing line is "Suite." (with "  # TypeParam = ..." for typed suites) or "  Case".
  string(REPLACE "\r" "" suites_output "${suites_output}")
  string(REPLACE ";" "," suites_output "${suites_output}")
  string(REPLACE "\n" ";" suites_lines "${suites_output}")
  # Each entry of the listing is "Suite=Case,Case,...".
  set(suites_found "")
  set(suites_suite "")
  set(suites_cases "")
  foreach(suites_line IN LISTS suites_lines)
    if(suites_line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
      if(suites_cases)
        list(APPEND suites_found "${suites_suite}=${suites_cases}")
      endif()
      set(suites_suite "${CMAKE_MATCH_1}")
      set(suites_cases "")
    elseif(suites_line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*)" AND suites_suite)
      if(suites_cases)
        string(APPEND suites_cases ",")
      endif()
      string(APPEND suites_cases "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(suites_cases)
    list(APPEND suites_found "${suites_suite}=${suites_cases}")
  endif()
  if(NOT suites_found)
    message(FATAL_ERROR "No test found in ${suites_program}:\n${suites_output}")
  endif()
  file(WRITE "${suites_listing}" "${suites_found}")
endif()

# vestrel_suites_add(NAME FILTER CASES): one test running the cases FILTER names.
function(vestrel_suites_add name filter cases)
  math(EXPR seconds "${suites_timeout} + ${suites_case_seconds} * (${cases} - 1)")
  add_test("${name}" ${suites_emulator} "${suites_program}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES
    WORKING_DIRECTORY "${suites_directory}"
    LABELS "${suites_label}"
    TIMEOUT ${seconds})
  # Under Wine a process that dies mid-run can still end with code 0: the lane passes a suite
  # only when the test framework reports its end, and fails it on a failure line.
  if(suites_emulator)
    set_tests_properties("${name}" PROPERTIES
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests?\\."
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
  endif()
  if(suites_locks)
    set_tests_properties("${name}" PROPERTIES RESOURCE_LOCK "${suites_locks}")
  endif()
endfunction()

file(READ "${suites_listing}" suites_found)
foreach(suites_entry IN LISTS suites_found)
  string(REGEX MATCH "^(.*)=(.*)$" suites_match "${suites_entry}")
  set(suites_suite "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" suites_cases "${CMAKE_MATCH_2}")
  list(LENGTH suites_cases suites_count)
  set(suites_name "${suites_suite}")
  if(suites_name IN_LIST vestrel_suites_named)
    string(REGEX REPLACE "_test$" "" suites_name "${suites_target}")
    set(suites_name "${suites_suite}@${suites_name}")
  endif()
  list(APPEND vestrel_suites_named "${suites_name}")
  set(suites_locks "${suites_lock}")
  # The system clipboard is one for every window of the display: its users take turns.
  if(suites_suite MATCHES "^(Clipboard|NanouiWidgetsWindow)$")
    list(APPEND suites_locks system_clipboard)
  endif()
  # A setting change is broadcast to every top-level window of the display: the suites that
  # broadcast one, or count those their windows receive, take turns.
  if(suites_suite MATCHES "^(ApexWindowsEnvironment|VeruWindowsNode|NodeSystemSettings|WindowingTheme|AppearanceChangeWindow)$")
    list(APPEND suites_locks setting_broadcasts)
  endif()
  # The user's theme values are one for every process of the prefix: the suites that write or
  # remove them, and read them back, take turns.
  if(suites_suite MATCHES "^(WindowingTheme|AuraWindowsNode)$")
    list(APPEND suites_locks user_theme_values)
  endif()
  # Each of these makes a text or a block past 2 GiB: two at once outgrow a sanitized lane's memory.
  if(suites_suite MATCHES "^(XmlParse|XmlEntities|CryptoLongLengths)$")
    list(APPEND suites_locks gigabyte_texts)
  endif()
  # The exports' folders in the temporary folder are one for the suite and its independent reader.
  if(suites_suite STREQUAL "FrameExport")
    list(APPEND suites_locks led_design_export_folders)
  endif()
  if(NOT suites_suite IN_LIST suites_split)
    vestrel_suites_add("${suites_name}" "${suites_suite}.*" ${suites_count})
    # An open combo box list closes as its window loses the focus, and any other test's window
    # may take the foreground; the keys typed on the keyboard go to whichever window has the
    # foreground: these cases have the display to themselves.
    if(suites_suite MATCHES "^(ComboBoxWindow|ApexWindowsKeys)$")
      set_tests_properties("${suites_name}" PROPERTIES RUN_SERIAL ON)
    endif()
    continue()
  endif()
  # Cases that would only wait in their processes for one another's hold on the screen wait
  # in CTest instead, leaving its jobs to other tests. They run one after another, so they
  # start first (a run with no times recorded goes by the cost): their chain runs beside the
  # rest of the lane rather than after it.
  list(APPEND suites_locks ${suites_split_lock})
  foreach(suites_case IN LISTS suites_cases)
    vestrel_suites_add("${suites_name}.${suites_case}" "${suites_suite}.${suites_case}" 1)
    set_tests_properties("${suites_name}.${suites_case}" PROPERTIES COST 1000)
    # A button let go outside the case's own window lands on whatever window another test
    # shows there: this case has the display to itself.
    if("${suites_suite}.${suites_case}" STREQUAL "CanvasWindow.ADragLetGoOutsideTheWindowEndsThere")
      set_tests_properties("${suites_name}.${suites_case}" PROPERTIES RUN_SERIAL ON)
    endif()
  endforeach()
endforeach()
