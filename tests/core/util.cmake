quorin_gtest(test_util SOURCES util/test_text.cpp util/test_gbk.cpp util/test_compress.cpp util/test_crypto.cpp
  util/test_process.cpp util/test_xmltable.cpp LIBS quorin_core)
