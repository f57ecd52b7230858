# The program shell: commands, login, main window, configuration, demo database, update check.
quorin_gtest(test_ui_shell DB GUI
  SOURCES ui/shell/test_commands.cpp ui/shell/test_login.cpp ui/shell/test_main_window.cpp ui/shell/ShellTestSupport.cpp
  LIBS quorin_ui)
quorin_gtest(test_ui_setup DB GUI
  SOURCES ui/shell/test_setup.cpp ui/shell/ShellTestSupport.cpp
  LIBS quorin_ui quorin_office)
quorin_gtest(test_ui_update GUI
  SOURCES ui/shell/test_update.cpp ui/shell/ShellTestSupport.cpp
  LIBS quorin_ui)
