#include "FormsFixture.h"

#include <QAbstractButton>
#include <QInputMethodEvent>

namespace quorin::equipment::test {

void EquipmentForms::SetUp()
{
    EquipmentDb::SetUp();
    const db::Database &d = db();
    for (const char *table : {"accessory", "tempapparatus", "userright"})
        d.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    d.execute(QStringLiteral("delete from classify where classify in ('录入完成窗体状态', '领/管员', '仪器现状')"));
    addCodeListEntry(QStringLiteral("仪器现状"), QStringLiteral("01"), QStringLiteral("在用"));
    addCodeListEntry(QStringLiteral("领/管员"), QStringLiteral("01"), QStringLiteral("李四"));
    data = std::make_unique<TDataM1>(d);
    session.EquipCardMode = 0;
}

void EquipmentForms::TearDown()
{
    data.reset();
}

void EquipmentForms::type(QLineEdit *edit, const QString &text)
{
    edit->clear();
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

void EquipmentForms::click(QWidget *form, const char *objectName)
{
    auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

void EquipmentForms::addCodeListEntry(const QString &list, const QString &code, const QString &name)
{
    db().execute(QStringLiteral("insert into classify (classify, code, name) values (?, ?, ?)"), {list, code, name});
}

}  // namespace quorin::equipment::test
