# mirelo_resource_contents_apart(NAME): the generated source of the resource NAME, made by
# qt_add_resources in the calling folder, is built with each array in a section of its own, so that
# the program's link (ui/resource-data.ld) puts the contents after the other read-only data. Qt 6.4
# writes that source under .rcc, later versions under .qt/rcc.
function(mirelo_resource_contents_apart name)
  foreach(folder .rcc .qt/rcc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${folder}/qrc_${name}.cpp
      PROPERTIES COMPILE_OPTIONS -fdata-sections)
  endforeach()
endfunction()
