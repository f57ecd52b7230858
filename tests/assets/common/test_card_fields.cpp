// The field list of a card editor: widgets by the column's kind under the editor's names, code
// lists, clearing, loading and reading the typed values, a refusal naming the field.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Refusals.h"
#include "assets/common/forms/CardFields.h"
#include "ui/forms/DateInput.h"

namespace quorin::assets::test {

namespace {

// A register with a column of each kind the field list has to tell apart: text, code list, amount,
// count and date. The second text column is there to be shown as a memo.
const CardTable &smallRegister()
{
    // Built on the first call and kept, so the list under test and the stored values refer to the
    // same table.
    static const CardTable table = [] {
        CardTable t;
        t.table = QStringLiteral("fitment");
        t.changeKind = QStringLiteral("家具");
        t.codeColumn = QStringLiteral("fitmentno");
        // The price is an amount and takes 1200.5; the num is a count, which is why 2.5 is refused
        // for it further down.
        t.columns = {TextColumn(QStringLiteral("fitmentno"), QStringLiteral("家具编号")),
                     CodeListColumn(QStringLiteral("state"), QStringLiteral("现状"), QStringLiteral("现状")),
                     AmountColumn(QStringLiteral("price"), QStringLiteral("单价")),
                     CountColumn(QStringLiteral("num"), QStringLiteral("数量")),
                     DateColumn(QStringLiteral("buydate"), QStringLiteral("购置日期")),
                     TextColumn(QStringLiteral("abstract"), QStringLiteral("摘要"))};
        return t;
    }();
    return table;
}

}  // namespace

// One list goes through all the steps, each starting from what the step before left in the
// widgets, so their order matters: the values loaded in the middle are what the clearing at the
// end keeps or drops.
TEST(CardFieldList, BuildsLoadsClearsAndReadsByTheColumnsKind)
{
    using Field = CardFieldList::Field;
    QWidget page;
    CardFieldList fields;
    // Each field names its column, its widget and its label. The true on the state makes clear()
    // keep its text, and the "1" on the num is the text clear() puts back instead of an empty one.
    fields.build(smallRegister(),
                 {Field{QStringLiteral("fitmentno"), QStringLiteral("code"), QStringLiteral("编号：")},
                  Field{QStringLiteral("state"), QStringLiteral("zk"), QStringLiteral("现状："), CardFieldList::Widget::ByKind, {}, true},
                  Field{QStringLiteral("price"), QStringLiteral("dj"), QStringLiteral("单价：")},
                  Field{QStringLiteral("num"), QStringLiteral("sl"), QStringLiteral("数量："), CardFieldList::Widget::ByKind, {}, false,
                        QStringLiteral("1")},
                  Field{QStringLiteral("buydate"), QStringLiteral("gzrq"), QStringLiteral("购置日期：")},
                  Field{QStringLiteral("abstract"), QStringLiteral("Eabstract"), QStringLiteral("摘要："), CardFieldList::Widget::Memo}},
                 &page);
    // the widget follows the kind and carries the editor's name
    EXPECT_EQ(page.findChild<QLineEdit *>(QStringLiteral("code")), fields.widget(QStringLiteral("fitmentno")));
    ASSERT_NE(page.findChild<QComboBox *>(QStringLiteral("zk")), nullptr);
    ASSERT_NE(page.findChild<ui::DateInput *>(QStringLiteral("gzrq")), nullptr);
    // The abstract is a text column like the fitmentno; it is the Memo given with its field that
    // turns the line edit into a plain text edit.
    ASSERT_NE(page.findChild<QPlainTextEdit *>(QStringLiteral("Eabstract")), nullptr);

    // each chooser of a code-list column names its list
    EXPECT_EQ(fields.codeLists(), (QHash<QString, QString>{{QStringLiteral("state"), QStringLiteral("现状")}}));
    fields.fillCodeLists({{QStringLiteral("state"), {QStringLiteral("在用"), QStringLiteral("闲置")}}});
    EXPECT_EQ(fields.as<QComboBox>(QStringLiteral("state"))->count(), 2);
    // A combo box selects its first entry when it is filled from empty, so the list has to undo
    // that: a new card must not start with a state nobody chose.
    EXPECT_TRUE(fields.as<QComboBox>(QStringLiteral("state"))->currentText().isEmpty());

    // The row is given with numbers as numbers and a date that carries a time, so loading has to
    // bring both into the form the fields show.
    const CardValues stored = CardValues::fromRow(smallRegister(), {{"fitmentno", QStringLiteral("J0001")},
                                                                    {"state", QStringLiteral("闲置")},
                                                                    {"price", 1200.5},
                                                                    {"num", 3},
                                                                    {"buydate", QStringLiteral("2024-02-29 00:00:00")},
                                                                    {"abstract", QStringLiteral("会议室")}});
    fields.load(stored);
    // The texts as the widgets show them: the price without padding zeros, the date cut to its
    // day.
    const QHash<QString, QString> shown = fields.texts();
    EXPECT_EQ(shown.value(QStringLiteral("price")), QStringLiteral("1200.5"));
    EXPECT_EQ(shown.value(QStringLiteral("buydate")), QStringLiteral("2024-02-29"));
    // The way back from text to value: "1200.5" is a number again, and the date stays the plain
    // day without the midnight it was stored with.
    const CardValues typed = fields.values();
    EXPECT_EQ(typed.value(QStringLiteral("price")).toDouble(), 1200.5);
    EXPECT_EQ(typed.value(QStringLiteral("num")).toInt(), 3);
    EXPECT_EQ(typed.value(QStringLiteral("buydate")).toString(), QStringLiteral("2024-02-29"));

    // a typed value is checked by its column's kind, the refusal naming the field
    fields.as<QLineEdit>(QStringLiteral("num"))->setText(QStringLiteral("2.5"));
    // values() reads every field, and only the num is wrong. The message is made of the column's
    // caption and the typed text, while field() gives the column's name, not the widget's name
    // "sl".
    const Refusal r = quorin::test::RefusalOf([&] { fields.values(); });
    EXPECT_EQ(r.message(), QStringLiteral("数量不是有效的整数：2.5"));
    EXPECT_EQ(r.field(), QStringLiteral("num"));

    // a button takes its place beside a shown field, in the field's row of the page
    QPushButton *more = fields.addButton(QStringLiteral("price"), QStringLiteral("…"));
    ASSERT_NE(more, nullptr);
    // The button is named after the field's widget with "Button" added: dj gives djButton.
    EXPECT_EQ(more, page.findChild<QPushButton *>(QStringLiteral("djButton")));
    EXPECT_EQ(fields.button(QStringLiteral("price")), more);
    // The page must be shown before positions are compared, because the layout places its widgets
    // only then.
    page.show();
    QWidget *price = fields.widget(QStringLiteral("price"));
    EXPECT_TRUE(price->isVisible());
    // Compares the vertical middles of the two widgets in the page's coordinates. Dividing by 4
    // lets them differ by a few pixels: 41 and 43 both give 10.
    EXPECT_EQ(price->mapTo(&page, QPoint(0, price->height() / 2)).y() / 4,
              more->mapTo(&page, QPoint(0, more->height() / 2)).y() / 4);
    // A column that has no field gets no button, and the caller gets a null pointer to check.
    EXPECT_EQ(fields.addButton(QStringLiteral("unknown"), QStringLiteral("…")), nullptr);

    // clearing keeps what is kept and leaves the cleared text elsewhere
    fields.clear();
    // The state was loaded as "闲置" and is kept. The num held the refused "2.5" and goes back to
    // its "1"; the number and the date, with neither setting, end up empty.
    EXPECT_EQ(FieldText(fields.widget(QStringLiteral("state"))), QStringLiteral("闲置"));
    EXPECT_EQ(FieldText(fields.widget(QStringLiteral("num"))), QStringLiteral("1"));
    EXPECT_TRUE(FieldText(fields.widget(QStringLiteral("fitmentno"))).isEmpty());
    EXPECT_TRUE(FieldText(fields.widget(QStringLiteral("buydate"))).isEmpty());
}

}  // namespace quorin::assets::test
