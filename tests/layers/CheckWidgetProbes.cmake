# Builds every widget probe (cmake -P with BUILD_DIR and PROBES, target names joined by commas) and
# fails unless each one fails to compile for want of the widget header. One build goes on past
# failures (-k 0) and compiles them all; each failure's output starts with the object it was for.
# The probes compile one at a time (-j1): each is mostly the compiler's start-up, and started side
# by side, while the other tests fill the cores, they cost three times the processor time.
string(REPLACE "," ";" PROBES "${PROBES}")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBES} -- -k 0 -j1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
# One entry per failed compile: its object's path, then the compiler's messages.
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "FAILED: " ";" failures "${out}")
list(POP_FRONT failures)
if(NOT failures AND NOT rc EQUAL 0)
  message(FATAL_ERROR "the widget probes were not built:\n${out}")
endif()
set(failed "")
foreach(probe IN LISTS PROBES)
  set(found "")
  foreach(failure IN LISTS failures)
    if(failure MATCHES "^[^\n]*/${probe}\\.dir/")
      set(found "${failure}")
      break()
    endif()
  endforeach()
  if(found STREQUAL "")
    list(APPEND failed "${probe}: <QWidget> compiled")
  elseif(NOT found MATCHES "QWidget: No such file or directory|'QWidget' file not found")
    list(APPEND failed "${probe}: failed for another reason:\n${found}")
  else()
    message(STATUS "${probe}: no widget header, as it should be")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "widgets reach a logic library:\n${text}")
endif()
