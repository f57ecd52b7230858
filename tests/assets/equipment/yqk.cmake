# The acceptance lists and equipment cards, offscreen on both engines.
quorin_gtest(test_yqk DB GUI SOURCES EquipmentDb.cpp forms/FormsFixture.cpp forms/test_yqk.cpp LIBS quorin_equipment_forms quorin_office)
