quorin_gtest(test_report_engine SOURCES report/test_report_engine.cpp report/test_table_report.cpp
  report/test_grid_print.cpp LIBS quorin_report)
quorin_gtest(test_report_data DB SOURCES report/test_report_data.cpp LIBS quorin_report)
quorin_gtest(test_report_output SOURCES report/test_report_output.cpp LIBS quorin_report)
quorin_gtest(test_preview GUI SOURCES report/test_preview.cpp LIBS quorin_ui)
