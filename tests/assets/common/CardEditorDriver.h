#pragma once
// A card editor's card list as the operator uses it: what it lists, a row chosen by a click, and
// a card found by a search in the modify mode and chosen.

#include <QString>
#include <QStringList>

class QLineEdit;

namespace quorin::assets {
class CardEditorBase;
}

namespace quorin::assets::test {

// The values of a column of the card list, in order.
QStringList ListedValues(const CardEditorBase &editor, const QString &column);
// A click on the row's cell of the column.
void ChooseListRow(CardEditorBase &editor, int row, const QString &column);
// Enter in a search field after the text is typed.
void Search(QLineEdit *field, const QString &text);
// The modify mode, the search for the text in the field, and its one row found chosen.
void LoadFromList(CardEditorBase &editor, QLineEdit *field, const QString &text, const QString &column);

}  // namespace quorin::assets::test
