# Shared compile settings and helpers for the project's libraries and tests.

add_library(quorin_options INTERFACE)
target_compile_options(quorin_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# The same Qt module macros on every target, so one precompiled header serves them all
# (a header is refused when the macros differ). They only announce modules; nothing links by them.
target_compile_definitions(quorin_options INTERFACE
  QT_DISABLE_DEPRECATED_BEFORE=0x060000
  QT_CORE_LIB QT_SQL_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_NETWORK_LIB QT_TESTLIB_LIB
  QT_PRINTSUPPORT_LIB QT_CHARTS_LIB QT_OPENGL_LIB QT_OPENGLWIDGETS_LIB)

# One precompiled header for Qt, reused by every target that asks for it.
# The headers nearly every file includes; whole-module headers would make it several hundred MB.
set(QUORIN_PCH_GUI_HEADERS
  <QString> <QStringList> <QVariant> <QList> <QHash> <QMap> <QDateTime> <QDir> <QFile> <QObject>
  <QSqlDatabase> <QSqlQuery> <QSqlRecord> <QSqlError>
  <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox> <QTableView>
  <QTreeWidget> <QMessageBox> <QBoxLayout> <QGridLayout> <QHeaderView> <QPainter> <QApplication>
  <memory> <functional> <vector> <string>)

# One small target builds the precompiled header once; every other target reuses it.
file(WRITE ${CMAKE_BINARY_DIR}/pch_stub.cpp "// precompiled header holder\n")
add_library(quorin_pch STATIC ${CMAKE_BINARY_DIR}/pch_stub.cpp)
target_link_libraries(quorin_pch PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets quorin_options)
target_precompile_headers(quorin_pch PRIVATE ${QUORIN_PCH_GUI_HEADERS})
set_target_properties(quorin_pch PROPERTIES AUTOMOC OFF)

function(quorin_pch target)
  target_precompile_headers(${target} REUSE_FROM quorin_pch)
  # the header includes widget headers: their include paths must be known to every user
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()
function(quorin_pch_gui target)
  quorin_pch(${target})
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
