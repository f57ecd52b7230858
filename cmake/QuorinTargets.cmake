# Shared compile settings and helpers for the project's libraries and tests.
#
# The build must stay affordable as the code grows: every library and test program is built as a
# unity build from a few large translation units, runs moc only where a class declares Q_OBJECT,
# and links with lld when it is installed. Measured on a clean build, GCC's precompiled headers
# cost more than they save once the sources are combined (each large unit parses the Qt headers
# once anyway, and mapping a 150 MB header into every unit costs system time), so with GCC they
# serve only the build of separate files that developers use for quick edits
# (QUORIN_UNITY_BUILD=OFF). Clang reads its precompiled headers lazily and instantiates their
# templates once: with them the combined units compile in half of GCC's time (scripts/quorin.sh
# builds with clang where it is installed).

option(QUORIN_UNITY_BUILD "Build each library and test program from a few combined translation units" ON)
set(QUORIN_UNITY_BATCH 48 CACHE STRING "Source files per combined translation unit")
if(QUORIN_UNITY_BUILD AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(pch_default OFF)
else()
  set(pch_default ON)
endif()
option(QUORIN_PCH "Reuse the precompiled Qt headers" ${pch_default})

# The static libraries are only linked inside the build folder (none is installed): a thin archive
# lists its objects instead of copying them, which spares writing every object file twice. The
# archiver writes the symbol index itself (s), so the separate ranlib pass, which reads every object
# again, is left out: it was half of the archives' time.
option(QUORIN_THIN_ARCHIVES "Make the static libraries thin archives that refer to their objects" ON)
if(QUORIN_THIN_ARCHIVES)
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcs --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qs --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_FINISH "")
  endforeach()
endif()

add_library(quorin_options INTERFACE)
# Aggregates are initialised by their leading fields, the rest keeping their defaults: the
# missing-initializer warning would flag every such use and hide the warnings that matter.
target_compile_options(quorin_options INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# Clang warns of a few things GCC's -Wall -Wextra leave alone (a lambda capture the body does not
# need, a member that overrides without saying so); the code is written against GCC's warnings,
# so both compilers print the same ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(quorin_options INTERFACE -Wno-unused-lambda-capture -Wno-inconsistent-missing-override)
endif()
# The same Qt module macros on every target, so the precompiled headers serve them all (a header
# is refused when the macros differ). They only announce modules; nothing links by them.
target_compile_definitions(quorin_options INTERFACE
  QT_DISABLE_DEPRECATED_BEFORE=0x060000
  QT_CORE_LIB QT_SQL_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_NETWORK_LIB QT_TESTLIB_LIB
  QT_PRINTSUPPORT_LIB QT_CHARTS_LIB QT_OPENGL_LIB QT_OPENGLWIDGETS_LIB)

# Two precompiled headers. The core one holds no widget header, and the widget-free libraries do
# not see the widget include paths, so a widget include there fails to compile.
set(QUORIN_PCH_CORE_HEADERS
  <QString> <QStringList> <QVariant> <QVariantMap> <QList> <QHash> <QMap> <QSet> <QDate> <QDateTime>
  <QDir> <QFile> <QFileInfo> <QObject> <QRegularExpression>
  <QSqlDatabase> <QSqlQuery> <QSqlRecord> <QSqlError>
  <memory> <functional> <vector> <string> <stdexcept> <optional>)
set(QUORIN_PCH_GUI_HEADERS ${QUORIN_PCH_CORE_HEADERS}
  <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox> <QTableView>
  <QTreeWidget> <QMessageBox> <QBoxLayout> <QGridLayout> <QHeaderView> <QApplication>)
# The test programs' header adds the two test frameworks, which nearly every test file includes and
# which otherwise are parsed again in each of their combined units (about two seconds a unit).
set(QUORIN_PCH_TEST_HEADERS ${QUORIN_PCH_GUI_HEADERS} <QTest> <QTemporaryDir> <QTimer> <gtest/gtest.h>)

# One small target builds each header once; every other target reuses it.
if(QUORIN_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/pch_stub.cpp "// precompiled header holder\n")
  add_library(quorin_pch_core STATIC ${CMAKE_BINARY_DIR}/pch_stub.cpp)
  target_link_libraries(quorin_pch_core PUBLIC Qt6::Core Qt6::Sql quorin_options)
  target_precompile_headers(quorin_pch_core PRIVATE ${QUORIN_PCH_CORE_HEADERS})
  set_target_properties(quorin_pch_core PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)

  add_library(quorin_pch_gui STATIC ${CMAKE_BINARY_DIR}/pch_stub.cpp)
  target_link_libraries(quorin_pch_gui PUBLIC Qt6::Core Qt6::Sql Qt6::Widgets quorin_options)
  target_precompile_headers(quorin_pch_gui PRIVATE ${QUORIN_PCH_GUI_HEADERS})
  set_target_properties(quorin_pch_gui PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)

  add_library(quorin_pch_test STATIC ${CMAKE_BINARY_DIR}/pch_stub.cpp)
  # Qt6::Test would define its folder macro with this target's folder, which differs from every test
  # program's and so would refuse the header; its include path is all the header needs.
  target_link_libraries(quorin_pch_test PUBLIC Qt6::Core Qt6::Sql Qt6::Widgets GTest::gtest quorin_options)
  target_include_directories(quorin_pch_test PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(quorin_pch_test PRIVATE ${QUORIN_PCH_TEST_HEADERS})
  set_target_properties(quorin_pch_test PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
endif()

# moc runs through a small script that leaves out the include paths (see cmake/moc-own-header.sh.in).
get_target_property(QUORIN_REAL_MOC Qt6::moc IMPORTED_LOCATION)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc-own-header.sh.in ${CMAKE_BINARY_DIR}/moc-own-header.sh
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE @ONLY)
set(QUORIN_MOC ${CMAKE_BINARY_DIR}/moc-own-header.sh)

# moc runs only for the headers of a target that declare Q_OBJECT (or Q_GADGET) at the start of a
# line, each as a build step of its own, run again whenever the header changes. The headers are
# found when the project is configured: a new file reconfigures by itself (the folders' file lists),
# while Q_OBJECT added to an existing header needs `cmake -S . -B build` once, or its
# moc_<name>.cpp is reported missing. CMake's AUTOMOC would find them at every build, through a
# driver that reads every source of the target and asks the compiler for its macros, which costs
# several times what moc costs. The .cpp beside such a header ends with #include "moc_<name>.cpp", so its
# meta-object code is compiled in the combined unit that has already read the Qt headers, instead of
# in a separate unit that reads them all again; configuring stops when that line is missing. A
# header without a .cpp has its meta-object code compiled as a source of its own.
function(quorin_automoc target)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(bin ${target} BINARY_DIR)
  set(out_dir ${bin}/${target}_moc)
  set(included_outputs "")
  set(compiled_outputs "")
  foreach(s ${srcs})
    if(s MATCHES "\\.h$")
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${dir}/${s}")
      endif()
      if(EXISTS "${s}")
        file(STRINGS "${s}" hits REGEX "^[ \t]*Q_(OBJECT|GADGET)" LIMIT_COUNT 1)
        if(hits)
          get_filename_component(name "${s}" NAME_WE)
          set(out ${out_dir}/moc_${name}.cpp)
          add_custom_command(OUTPUT ${out}
            COMMAND ${QUORIN_MOC} ${s} -o ${out}
            DEPENDS ${s} ${QUORIN_MOC}
            COMMENT "moc ${name}.h" VERBATIM)
          string(REGEX REPLACE "\\.h$" ".cpp" cpp "${s}")
          if(EXISTS "${cpp}")
            file(STRINGS "${cpp}" included REGEX "^#include \"moc_${name}\\.cpp\"" LIMIT_COUNT 1)
            if(NOT included)
              message(FATAL_ERROR "${cpp}: end it with the line  #include \"moc_${name}.cpp\"  (see quorin_automoc)")
            endif()
            list(APPEND included_outputs ${out})
          else()
            list(APPEND compiled_outputs ${out})
          endif()
        endif()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  if(included_outputs)
    # listed so that they are written before the target's units compile; the .cpp files include them
    target_sources(${target} PRIVATE ${included_outputs})
    set_source_files_properties(${included_outputs} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  if(compiled_outputs)
    target_sources(${target} PRIVATE ${compiled_outputs})
    set_source_files_properties(${compiled_outputs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(included_outputs OR compiled_outputs)
    target_include_directories(${target} PRIVATE ${out_dir})
  endif()
endfunction()

function(quorin_unity target)
  if(QUORIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORIN_UNITY_BATCH})
    # A combined unit includes the sources, and GCC then takes a class defined in one of them
    # with a member of a type from its anonymous namespace for a class of a header shared with
    # other units; the separate-file build shows the warning's real cases.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

function(quorin_use_pch target pch)
  if(QUORIN_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# quorin_target(target [GUI]): precompiled header, unity build and moc for a library or program.
# A library built without GUI is a logic library: tests/layers checks that a widget include fails
# to compile with its flags.
function(quorin_target target)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  if(ARG_GUI)
    quorin_use_pch(${target} quorin_pch_gui)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  else()
    quorin_use_pch(${target} quorin_pch_core)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set_property(GLOBAL APPEND PROPERTY QUORIN_LOGIC_LIBRARIES ${target})
    endif()
  endif()
  quorin_unity(${target})
  quorin_automoc(${target})
endfunction()

# quorin_test_program(name [DB] [SHARDS n] [PG_TESTS filter] SOURCES ... LIBS ...)
# One GoogleTest program per library. CTest runs it in n shards (GoogleTest's own sharding), so the
# tests still run in parallel; DB programs run their shards a second time on PostgreSQL (label
# "pg"), which exit 77 (skipped) when TEST_PG_CONNINFO is not set. PG_TESTS (a GoogleTest filter)
# limits that second run to the tests that use a database, where most of a program's tests do not;
# a test outside it that makes a test database fails on either engine.
function(quorin_test_program name)
  cmake_parse_arguments(ARG "DB" "SHARDS;PG_TESTS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} quorin_testsupport GTest::gtest quorin_options)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # every test program starts a QApplication, so all of them use the widget header
  quorin_use_pch(${name} quorin_pch_test)
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  quorin_unity(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  set(env "QT_QPA_PLATFORM=offscreen;LANG=zh_CN.UTF-8")
  set(engines sqlite)
  if(ARG_DB)
    list(APPEND engines pg)
  endif()
  foreach(engine ${engines})
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      set(test ${name})
      if(engine STREQUAL "pg")
        set(test ${test}_pg)
      endif()
      if(ARG_SHARDS GREATER 1)
        set(test ${test}_${i})
      endif()
      add_test(NAME ${test} COMMAND ${name})
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "${env};QUORIN_TEST_ENGINE=${engine};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}"
        SKIP_RETURN_CODE 77)
      if(ARG_PG_TESTS)
        # on both engines: a test outside the list that makes a database fails (tests/support/TestDb.cpp)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QUORIN_PG_TESTS=${ARG_PG_TESTS}")
      endif()
      if(engine STREQUAL "pg")
        # Each takes a slot of the server: run with a resource spec file (scripts/quorin.sh
        # passes one), only a few run at once, as many schemas made and dropped side by side
        # cost the server several times their own work.
        set_tests_properties(${test} PROPERTIES LABELS pg RESOURCE_GROUPS "pg:1")
        if(ARG_PG_TESTS)
          set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=${ARG_PG_TESTS}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
