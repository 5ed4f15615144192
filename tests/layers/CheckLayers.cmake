# The layering check (run by CTest as "Layers"):
#   cmake -DSOURCE_DIR=<tree> -P tests/layers/CheckLayers.cmake
# Reads every #include "..." of platform/, libs/ and app/ and fails, naming
# the file and the line, on
#  - an include of a header of a higher layer (docs/architecture.md, Layers);
#  - a form class header (frmX.h, frmX_*.h) included outside that form's own
#    files: other files open a screen through its entry header (frmXEntry.h).
# Files in tests/, bench/ and fuzz/ folders drive screens and components from
# outside and are not checked.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
endif()

# Layers, bottom (0) to top; the first pattern that matches a path relative to
# the source tree gives its layer.
set(_layers
  "^platform/vb/"      0
  "^platform/os/"      1
  "^platform/loader/"  1
  "^platform/jet/"     2
  "^platform/forms/"   3
  "^platform/chart/"   4
  "^platform/report/"  4
  "^libs/shared/"      5
  "^libs/animals/"     6
  "^libs/accounts/"    6
  # the program: (1) the run's globals and state, helpers, control wrappers
  # and the small shared forms
  "^app/Globals\\."    7
  "^app/utilities/"    7
  "^app/ui/"           7
  "^app/startup/(DataSetGlobals|VarSet|VarSet_Lists|VarSet_Lookups|VarSet_Reminders|VarSet_Settings|InMemoryLists|VetNoteTables|Xav_Functions_Vorlen|Security|modDLLCore|Logins)\\." 7
  # (2) the record layer, the animal rules and the report data they share
  "^app/records/"      8
  "^app/animals/rules/" 8
  # the summary designers (rpt*) lay out report pages, and the routines that
  # run them (the designers' frame, the block summary, the benchmarking run):
  # they are screens
  "^app/reports/summaries/(rpt|SummaryDesigner|HerdSummaryPrint|HerdSummaryRun)" 10
  "^app/reports/(queries|summaries|udder)/" 8
  # non-visual data and seams that live beside their screens: the herd
  # list's data, the unattended runs' state and handlers
  "^app/animals/HerdList\\."       8
  "^app/main/UnattendedRuns\\.h$"  8
  # (3) the non-visual engines (a form among them belongs to the screens)
  "^app/(conversion|imports|links|comms|backup)/(.*/)?frm" 10
  "^app/(conversion|imports|links|comms|backup)/" 9
  # (5) the start form and login, the program's entry and the build tools,
  # which put the program together
  "^app/startup/"      11
  "^app/main\\.cpp$"   11
  # (4) the screens, their helpers and their entry headers
  "^app/"              10
)
list(LENGTH _layers _n)
math(EXPR _last "${_n} - 2")

function(layer_of path out)
  foreach(i RANGE 0 ${_last} 2)
    list(GET _layers ${i} _re)
    if(path MATCHES "${_re}")
      math(EXPR j "${i} + 1")
      list(GET _layers ${j} _l)
      set(${out} ${_l} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The form a file belongs to (frmX for frmX.h, frmX_Part.cpp, frmXEntry.h),
# empty for other files; entry is set for an entry header.
function(form_of path out entry)
  get_filename_component(_name "${path}" NAME_WE)
  set(_e OFF)
  if(_name MATCHES "^(frm[A-Za-z0-9]+)")
    set(_f "${CMAKE_MATCH_1}")
    if(_f MATCHES "^(frm[A-Za-z0-9]+)Entry$")
      set(_f "${CMAKE_MATCH_1}")
      set(_e ON)
    endif()
  else()
    set(_f "")
  endif()
  set(${out} "${_f}" PARENT_SCOPE)
  set(${entry} ${_e} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
     "${SOURCE_DIR}/libs/*.h" "${SOURCE_DIR}/libs/*.cpp"
     "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp")
list(FILTER _files EXCLUDE REGEX "(^|/)(tests|bench|fuzz)/")

set(_up 0)
set(_formIncludes 0)
set(_errors "")
foreach(_f IN LISTS _files)
  layer_of("${_f}" _lf)
  form_of("${_f}" _ff _fe)
  get_filename_component(_dir "${_f}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${_f}" _lines)
  set(_no 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _no "${_no} + 1")
    if(NOT _line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(_inc "${CMAKE_MATCH_1}")
    if(EXISTS "${SOURCE_DIR}/${_dir}/${_inc}")
      file(RELATIVE_PATH _t "${SOURCE_DIR}" "${SOURCE_DIR}/${_dir}/${_inc}")
    elseif(EXISTS "${SOURCE_DIR}/${_inc}")
      set(_t "${_inc}")
    else()
      continue()
    endif()
    layer_of("${_t}" _lt)
    if(NOT _lf STREQUAL "" AND NOT _lt STREQUAL "" AND _lt GREATER _lf)
      math(EXPR _up "${_up} + 1")
      string(APPEND _errors "${_f}:${_no}: includes ${_t}, a header of a higher layer\n")
    endif()
    form_of("${_t}" _ft _te)
    if(NOT _ft STREQUAL "" AND NOT _te AND NOT _ft STREQUAL _ff)
      math(EXPR _formIncludes "${_formIncludes} + 1")
      string(APPEND _errors "${_f}:${_no}: includes ${_t}, the class header of another form (include its entry header)\n")
    endif()
  endforeach()
endforeach()

list(LENGTH _files _count)
message(STATUS "Layers: ${_count} files read; ${_up} includes run up a layer, ${_formIncludes} include another form's class header")
if(_errors)
  message("${_errors}")
  message(FATAL_ERROR "The includes above break the layering (docs/architecture.md, Layers).")
endif()
