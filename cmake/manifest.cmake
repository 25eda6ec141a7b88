# vestrel_common_controls_manifest(TARGET ID NAME): a manifest naming the common controls 6,
# linked into the Windows executable TARGET as its RT_MANIFEST resource ID under the assembly
# name NAME. ID 1 is the process's manifest; ID 2 serves only the innate interface's own
# activation context, so the rest of the process keeps the standard controls it starts with.
set(VESTREL_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/common_controls.manifest.in)

function(vestrel_common_controls_manifest target id name)
  if(NOT VESTREL_WINDOWS)
    return()
  endif()
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(manifest_name ${name})
  configure_file(${VESTREL_MANIFEST_TEMPLATE} ${manifest} @ONLY)
  # Written only when it changes: a configure that changes nothing relinks nothing.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  file(CONFIGURE OUTPUT ${script} CONTENT "${id} 24 \"${manifest}\"\n")
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${script})
  set_property(TARGET ${target} PROPERTY VESTREL_MANIFEST ${manifest})
endfunction()
