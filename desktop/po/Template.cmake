# Writes the translators' template from the menu entry and the metainfo as they stand in the source:
# cmake -DXGETTEXT=xgettext -DITS=metainfo.its -DENTRY_KEYS="GenericName;Comment;Keywords" -DOUTPUT=mirelo.pot -P Template.cmake
# With -DCHECK=FILE it fails where FILE, a committed template, says other than the sources.
foreach(var XGETTEXT ITS ENTRY_KEYS OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "Template.cmake needs -D${var} (xgettext from gettext, metainfo.its from appstream), got '${${var}}'")
  endif()
endforeach()
get_filename_component(sources "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The name is a proper name: only the keys asked for are taken from the entry. Locations name the
# file alone, so that a line added to an .in file leaves the template as it was.
set(keywords --keyword)
foreach(key IN LISTS ENTRY_KEYS)
  list(APPEND keywords --keyword=${key})
endforeach()
set(draft "${OUTPUT}.new")
set(common --from-code=UTF-8 --add-location=file --package-name=Mirelo
           "--copyright-holder=The Mirelo developers" -o "${draft}")
# ITS rules apply to every input of a run, and the entry is no XML: two runs, the second joining.
execute_process(COMMAND "${XGETTEXT}" ${common} ${keywords} mirelo.desktop.in
                WORKING_DIRECTORY "${sources}" RESULT_VARIABLE failed)
if(NOT failed)
  # The first run leaves the charset open, and the second would warn reading it back.
  file(READ "${draft}" template)
  string(REPLACE "charset=CHARSET" "charset=UTF-8" template "${template}")
  file(WRITE "${draft}" "${template}")
  execute_process(COMMAND "${XGETTEXT}" ${common} --join-existing "--its=${ITS}" metainfo.xml.in
                  WORKING_DIRECTORY "${sources}" RESULT_VARIABLE failed)
endif()
if(failed)
  file(REMOVE "${draft}")
  message(FATAL_ERROR "xgettext could not read the menu entry or the metainfo")
endif()

file(READ "${draft}" template)
string(REPLACE "# SOME DESCRIPTIVE TITLE." "# The menu entry's and the metainfo's texts of Mirelo." template "${template}")

# Templates are compared without their dates: a refresh without a change changes no file.
function(undated out file)
  set(text "")
  if(EXISTS "${file}")
    file(READ "${file}" text)
  endif()
  string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
undated(old "${OUTPUT}")
file(WRITE "${draft}" "${template}")
undated(new "${draft}")
file(REMOVE "${draft}")
if(NOT old STREQUAL new)
  file(WRITE "${OUTPUT}" "${template}")
endif()

if(DEFINED CHECK)
  undated(committed "${CHECK}")
  if(NOT committed STREQUAL new)
    message(FATAL_ERROR "${CHECK} is out of step with the menu entry or the metainfo (the template made now is "
                        "${OUTPUT}): refresh it with 'cmake --build BUILD --target update-desktop-po'")
  endif()
endif()
