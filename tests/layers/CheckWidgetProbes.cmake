# Builds every widget probe (cmake -P with BUILD_DIR and PROBES, target names joined by commas) and
# fails unless each one fails to compile for want of the widget header.
string(REPLACE "," ";" PROBES "${PROBES}")
set(failed "")
foreach(probe IN LISTS PROBES)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${probe}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    list(APPEND failed "${probe}: <QWidget> compiled")
  elseif(NOT out MATCHES "QWidget: No such file or directory")
    list(APPEND failed "${probe}: failed for another reason:\n${out}")
  else()
    message(STATUS "${probe}: no widget header, as it should be")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "widgets reach a logic library:\n${text}")
endif()
