# Department shares of an equipment card and the printed depreciation card.
quorin_gtest(test_department_shares DB SOURCES EquipmentDb.cpp test_department_shares.cpp LIBS quorin_equipment_logic)
quorin_gtest(test_department_shares_forms DB GUI
  SOURCES EquipmentDb.cpp forms/test_department_shares_panel.cpp
  LIBS quorin_equipment_forms quorin_office)
