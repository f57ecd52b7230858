quorin_gtest(test_datamodule DB SOURCES data/test_datamodule.cpp LIBS quorin_core)
quorin_gtest(test_units DB SOURCES data/test_units.cpp LIBS quorin_core)
