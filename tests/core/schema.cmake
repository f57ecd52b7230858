quorin_gtest(test_shared_schema DB SOURCES schema/test_shared_schema.cpp LIBS quorin_core)
