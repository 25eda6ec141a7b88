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
  # Written only when it changes: a configure that changes nothing recompiles and relinks nothing.
  file(CONFIGURE OUTPUT ${script} CONTENT "1024 ZIP \"${archive}\"\n")
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${archive})
  target_sources(${target} PRIVATE ${script})
endfunction()

# The program's resources as packed: the committed matter/ tree (when there is one), with its
# pictures drawn from their drawings (NAME.drawing becomes NAME.png, scripts/draw-picture),
# and the fonts the resources name (and the text face's fallback), taken from Debian's font
# packages (scripts/setup installs them), staged at configure time into the build folder. VAR
# receives the staged folder. The fonts are the framework's own, so they sit in its neutral
# locale and schema folder, where the resource lookup searches the archive.
set(vestrel_matter_fonts
  "Roboto-Regular.ttf=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
  "Roboto-Bold.ttf=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
  "Inconsolata-Regular.ttf=/usr/share/fonts/truetype/inconsolata/Inconsolata.otf"
  "FontAwesome-Solid.ttf=/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
  "DejaVuSans.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

function(vestrel_stage_matter var)
  set(staged ${CMAKE_BINARY_DIR}/matter)
  if(EXISTS ${PROJECT_SOURCE_DIR}/matter)
    file(COPY ${PROJECT_SOURCE_DIR}/matter/ DESTINATION ${staged} PATTERN "*.drawing" EXCLUDE)
    file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/matter ${PROJECT_SOURCE_DIR}/matter/*.drawing)
    foreach(drawing IN LISTS drawings)
      string(REGEX REPLACE "\\.drawing$" ".png" picture ${drawing})
      execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/draw-picture
          ${PROJECT_SOURCE_DIR}/matter/${drawing} ${staged}/${picture}
        RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR "The picture ${picture} cannot be drawn from ${drawing}")
      endif()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/matter/${drawing})
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/draw-picture)
  endif()
  foreach(entry IN LISTS vestrel_matter_fonts)
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 name)
    list(GET pair 1 source)
    if(EXISTS ${source})
      configure_file(${source} ${staged}/app/_matter/main/_std/_std/font/truetype/${name} COPYONLY)
    else()
      message(WARNING "Font ${source} is missing: the program's ${name} is left out")
    endif()
  endforeach()
  set(${var} ${staged} PARENT_SCOPE)
endfunction()
