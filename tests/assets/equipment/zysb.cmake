# The dedicated-equipment editor: its cards' logic on both engines, its printed cards, its form.
quorin_gtest(test_zysb_logic DB SOURCES EquipmentDb.cpp test_zysb_logic.cpp LIBS quorin_equipment_logic)
quorin_gtest(test_zysb_print SOURCES forms/test_zysb_print.cpp LIBS quorin_equipment_forms quorin_office)
quorin_gtest(test_zysb DB GUI
  SOURCES EquipmentDb.cpp forms/FormsFixture.cpp forms/test_zysb.cpp
  LIBS quorin_equipment_forms quorin_office)
