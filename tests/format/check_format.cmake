# Fails when a C or C++ source of the tree is not as clang-format (with the tree's .clang-format)
# would write it, and names each such file. Run by CTest as Format.TreeIsClangFormatted, with
# SOURCE_DIR the tree and CLANG_FORMAT the program. Build folders and .git are not looked into.
file(GLOB top_entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources "")
foreach(entry IN LISTS top_entries)
  if(entry MATCHES "^(build.*|\\..*)$")
    continue()
  endif()
  if(IS_DIRECTORY ${SOURCE_DIR}/${entry})
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
         ${SOURCE_DIR}/${entry}/*.cc ${SOURCE_DIR}/${entry}/*.h ${SOURCE_DIR}/${entry}/*.c)
    list(APPEND sources ${found})
  elseif(entry MATCHES "\\.(cc|h|c)$")
    list(APPEND sources ${entry})
  endif()
endforeach()
list(SORT sources)

# One run over the whole tree, which names every line that differs.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: (error|warning): code should be clang-formatted" lines "${report}")
  list(TRANSFORM lines REPLACE ":[0-9]+:[0-9]+: .*" "")
  list(REMOVE_DUPLICATES lines)
  list(JOIN lines "\n  " files)
  message(FATAL_ERROR "not as clang-format writes them (clang-format -i FILE):\n  ${files}")
endif()
list(LENGTH sources count)
message(STATUS "${count} sources as clang-format writes them")
