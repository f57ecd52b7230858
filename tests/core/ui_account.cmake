# Account-set switching with the unit-tree thread, and the holder of the shared report layouts.
quorin_gtest(test_ui_account DB GUI
  SOURCES ui/account/test_account_switch.cpp ui/account/test_frm_report.cpp
  LIBS quorin_ui quorin_office)
