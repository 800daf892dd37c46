# kelm_find_lines(<out> <files> <pattern>): each line of `files` that matches `pattern`, as
# "path: line" with the path taken from SOURCE_DIR. Shared by the source checks CTest runs.
function(kelm_find_lines out files pattern)
  set(found "")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      # A ";" would split the finding into list items.
      string(REPLACE ";" " " line "${line}")
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
      list(APPEND found "${relative}: ${line}")
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
