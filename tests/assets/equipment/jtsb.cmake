# The vehicle card editor, offscreen on both engines.
quorin_gtest(test_jtsb DB GUI
  SOURCES EquipmentDb.cpp forms/FormsFixture.cpp forms/test_jtsb.cpp
  LIBS quorin_equipment_forms quorin_office)
