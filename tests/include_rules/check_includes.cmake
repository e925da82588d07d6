# Fails when an #include reaches back against the path of the data (see docs/ARCHITECTURE.md),
# when a folder of the library has no rule here, when a POSIX header is included outside
# terminal/ and output/, when the C library's time-zone code (localtime, mktime, tzset, the
# process's TZ and TZDIR) is used outside sunpath/time_zone.cc, or when the table of
# docs/ARCHITECTURE.md says otherwise than the rules here. Tests (*_test.cc), tests/, bench/ and
# fuzz/ may include anything.
#
#   cmake -DSOURCE_DIR=<top of the tree> -P check_includes.cmake

cmake_minimum_required(VERSION 3.25)

# What each folder may include besides itself.
set(allowed_base "")
set(allowed_sunpath base)
set(allowed_display base)
set(allowed_image base display)
set(allowed_charts base sunpath display)
set(allowed_input base)
set(allowed_output base display image)
set(allowed_processes base output)
set(allowed_terminal base display image)
set(allowed_page base)
set(allowed_fonts base input)
set(allowed_pdf base page fonts)
set(allowed_svg base page fonts)
set(allowed_labels base page)
set(allowed_labelled_charts base sunpath charts page fonts labels)
set(allowed_flow base sunpath charts display)
set(allowed_export base sunpath charts display image input output processes page fonts pdf svg
    labelled_charts)
set(allowed_command_line base sunpath flow display export)
# main.cc ties the rooms together and may include any of them.

# The only rooms that make system calls.
set(posix_rooms terminal input output processes)
set(posix_header_pattern
    "^(unistd|fcntl|signal|termios|poll|dirent|pthread|spawn|sys/[a-z_]+)\\.h$")

# The one source that asks the C library's time-zone code: nothing else computes an offset or
# touches the process's zone, which threads share. <ctime> itself is allowed, for the time in UTC.
set(time_zone_source sunpath/time_zone.cc)
set(time_zone_use_pattern "(^|[^A-Za-z0-9_])(localtime(_r)?|mktime|timelocal|tzset)[ \t]*\\(|\"TZ(DIR)?\"")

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
        list(APPEND failures "${source} includes <${header}>: system calls belong in terminal/, input/, output/ or processes/")
      endif()
    endforeach()
    if(NOT source STREQUAL time_zone_source)
      file(STRINGS ${SOURCE_DIR}/${source} zone_uses REGEX "${time_zone_use_pattern}")
      foreach(line IN LISTS zone_uses)
        string(REGEX MATCH "${time_zone_use_pattern}" use "${line}")
        string(REGEX REPLACE "^[^A-Za-z\"]|[ \t]*\\($" "" use "${use}")
        list(APPEND failures "${source} uses ${use}: time zones belong in ${time_zone_source}")
      endforeach()
    endif()
  endforeach()
endforeach()

# The table of docs/ARCHITECTURE.md says the same as the rules above.
set(architecture ${SOURCE_DIR}/docs/ARCHITECTURE.md)
if(EXISTS ${architecture})
  file(READ ${architecture} text)
  string(FIND "${text}" "## What may include what" start)
  if(start EQUAL -1)
    list(APPEND failures "docs/ARCHITECTURE.md has no section \"What may include what\"")
  else()
    string(SUBSTRING "${text}" ${start} -1 text)
    string(REGEX MATCHALL "\n\\| `[a-z_]+/` \\| [^\n]*" rows "${text}")
    set(documented "")
    foreach(row IN LISTS rows)
      string(REGEX REPLACE "^\n\\| `([a-z_]+)/` \\| (.*) \\|$" "\\1" folder "${row}")
      string(REGEX REPLACE "^\n\\| `([a-z_]+)/` \\| (.*) \\|$" "\\2" cell "${row}")
      string(REGEX MATCHALL "`[a-z_]+/`" named "${cell}")
      list(TRANSFORM named REPLACE "`([a-z_]+)/`" "\\1")
      list(SORT named)
      set(rule ${allowed_${folder}})
      list(SORT rule)
      if(NOT DEFINED allowed_${folder})
        list(APPEND failures "docs/ARCHITECTURE.md gives ${folder}/ a rule that this check lacks")
      elseif(NOT "${named}" STREQUAL "${rule}")
        list(JOIN named ", " namedText)
        list(JOIN rule ", " ruleText)
        list(APPEND failures
             "docs/ARCHITECTURE.md lets ${folder}/ include (${namedText}), this check (${ruleText})")
      endif()
      list(APPEND documented ${folder})
    endforeach()
    get_cmake_property(variables VARIABLES)
    foreach(variable IN LISTS variables)
      if(variable MATCHES "^allowed_(.+)$" AND NOT CMAKE_MATCH_1 IN_LIST documented)
        list(APPEND failures "docs/ARCHITECTURE.md has no rule for ${CMAKE_MATCH_1}/")
      endif()
    endforeach()
  endif()
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "includes that reach back:\n  ${text}")
endif()
