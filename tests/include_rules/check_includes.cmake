# Fails when an #include reaches back against the path of the data (see docs/ARCHITECTURE.md),
# when a folder of the library has no rule here, or when a POSIX header is included outside
# terminal/ and output/. Tests (*_test.cc), tests/, bench/ and fuzz/ may include anything.
#
#   cmake -DSOURCE_DIR=<top of the tree> -P check_includes.cmake

cmake_minimum_required(VERSION 3.25)

# What each folder may include besides itself.
set(allowed_base "")
set(allowed_sunpath base)
set(allowed_display base)
set(allowed_image base display)
set(allowed_charts base sunpath display)
set(allowed_output base display image)
set(allowed_terminal base display image)
set(allowed_print base sunpath charts image output)
set(allowed_flow base sunpath charts display)
set(allowed_export base sunpath charts display image output print)
set(allowed_command_line base sunpath flow display export)
# main.cc ties the rooms together and may include any of them.

# The only rooms that make system calls.
set(posix_rooms terminal output)
set(posix_header_pattern
    "^(unistd|fcntl|signal|termios|poll|dirent|pthread|spawn|sys/[a-z_]+)\\.h$")

# Folders that hold no library code.
set(exempt_folders tests bench fuzz docs scripts)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "set SOURCE_DIR to the top of the tree")
endif()

set(failures "")
file(GLOB entries RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES true ${SOURCE_DIR}/*)
foreach(folder IN LISTS entries)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder} OR folder MATCHES "^(\\.|build)"
     OR folder IN_LIST exempt_folders)
    continue()
  endif()
  file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cc)
  list(FILTER sources EXCLUDE REGEX "_test\\.cc$")
  if(NOT sources)
    continue()
  endif()
  if(NOT DEFINED allowed_${folder})
    list(APPEND failures "${folder}/ has no rule in check_includes.cmake and docs/ARCHITECTURE.md")
    continue()
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      if(line MATCHES "\"")
        if(header MATCHES "^([a-z_]+)/")
          set(room ${CMAKE_MATCH_1})
          if(NOT room STREQUAL folder AND NOT room IN_LIST allowed_${folder})
            list(APPEND failures "${source} includes ${header}: ${folder}/ may not include ${room}/")
          endif()
        endif()
      elseif(header MATCHES "${posix_header_pattern}" AND NOT folder IN_LIST posix_rooms)
        list(APPEND failures "${source} includes <${header}>: system calls belong in terminal/ or output/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "includes that reach back:\n  ${text}")
endif()
