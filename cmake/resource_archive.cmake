# vestrel_resource_archive(TARGET FOLDER): the folder's tree packed into a ZIP archive at build
# time and linked into the Windows executable TARGET as its resource of type "ZIP", id 1024,
# where the file context finds the program's resources. The native lane has no resources.
if(VESTREL_WINDOWS)
  enable_language(RC)
endif()

function(vestrel_resource_archive target folder)
  if(NOT VESTREL_WINDOWS)
    return()
  endif()
  file(GLOB_RECURSE members CONFIGURE_DEPENDS LIST_DIRECTORIES false ${folder}/*)
  file(GLOB tops RELATIVE ${folder} ${folder}/*)
  set(archive ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.zip)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  add_custom_command(OUTPUT ${archive}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${archive}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${archive} --format=zip -- ${tops}
    DEPENDS ${members}
    WORKING_DIRECTORY ${folder}
    COMMENT "Resource archive of ${target}"
    VERBATIM)
  file(WRITE ${script} "1024 ZIP \"${archive}\"\n")
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${archive})
  target_sources(${target} PRIVATE ${script})
endfunction()
