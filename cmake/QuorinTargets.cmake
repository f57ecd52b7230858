# Shared compile settings and helpers for the project's libraries and tests.

add_library(quorin_options INTERFACE)
target_compile_options(quorin_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_compile_definitions(quorin_options INTERFACE
  QT_DISABLE_DEPRECATED_BEFORE=0x060000)

# One precompiled header for Qt, reused by every target that asks for it.
set(QUORIN_PCH_HEADERS <QtCore> <QtSql>)
set(QUORIN_PCH_GUI_HEADERS <QtCore> <QtSql> <QtGui> <QtWidgets>)

function(quorin_pch target)
  target_precompile_headers(${target} PRIVATE ${QUORIN_PCH_HEADERS})
endfunction()
function(quorin_pch_gui target)
  target_precompile_headers(${target} PRIVATE ${QUORIN_PCH_GUI_HEADERS})
endfunction()

# quorin_gtest(name SOURCES ... LIBS ... [DB]) — a GoogleTest executable registered with CTest.
# DB tests run once on SQLite and once on PostgreSQL (label "pg"); the PostgreSQL run exits 77
# (skipped) when TEST_PG_CONNINFO is not set.
function(quorin_gtest name)
  cmake_parse_arguments(ARG "DB;GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorin_testsupport GTest::gtest quorin_options)
  if(ARG_GUI)
    quorin_pch_gui(${name})
  else()
    quorin_pch(${name})
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;LANG=zh_CN.UTF-8")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env};QUORIN_TEST_ENGINE=sqlite" SKIP_RETURN_CODE 77)
  if(ARG_DB)
    add_test(NAME ${name}_pg COMMAND ${name})
    set_tests_properties(${name}_pg PROPERTIES ENVIRONMENT "${env};QUORIN_TEST_ENGINE=pg"
      SKIP_RETURN_CODE 77 LABELS pg)
  endif()
endfunction()
