# The shared card-editor frame (quorin_office after quorin_ui, as the other widget tests link it).
quorin_gtest(test_card_editor DB GUI SOURCES ui/cards/test_card_editor.cpp LIBS quorin_ui quorin_office)
