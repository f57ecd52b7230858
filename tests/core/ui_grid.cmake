# The shared grid machinery, the unit panels and the small shared windows.
# quorin_office is named after quorin_ui, whose spreadsheet export uses it.
quorin_gtest(test_ui_grid DB GUI
  SOURCES ui/grid/test_sql_grid_model.cpp ui/grid/test_data_grid.cpp ui/grid/test_grid_layouts.cpp
          ui/grid/test_grid_export.cpp ui/grid/test_grid_printing.cpp
  LIBS quorin_ui quorin_office)
target_include_directories(test_ui_grid PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ui/grid)
quorin_gtest(test_ui_units DB GUI SOURCES ui/units/test_unit_panels.cpp LIBS quorin_ui quorin_office)
quorin_gtest(test_ui_common DB GUI SOURCES ui/grid/test_shared_windows.cpp LIBS quorin_ui quorin_office)
target_include_directories(test_ui_common PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ui/grid)
