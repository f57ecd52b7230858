#include "assets/common/forms/CardFields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

QString FieldText(const QWidget *field)
{
    // (a date input is a line edit that reads its date whole)
    if (auto *date = qobject_cast<const ui::DateInput *>(field))
        return ui::DateText(date);
    if (auto *e = qobject_cast<const QLineEdit *>(field))
        return e->text();
    if (auto *d = qobject_cast<const QDateEdit *>(field))
        return ui::DateText(d);
    if (auto *b = qobject_cast<const QComboBox *>(field))
        return b->currentText();
    if (auto *s = qobject_cast<const QSpinBox *>(field))
        return QString::number(s->value());
    if (auto *m = qobject_cast<const QPlainTextEdit *>(field))
        return m->toPlainText();
    return {};
}

void SetFieldText(QWidget *field, const QString &text)
{
    if (auto *date = qobject_cast<ui::DateInput *>(field))
        ui::SetDateText(date, text);
    else if (auto *e = qobject_cast<QLineEdit *>(field))
        e->setText(text);
    else if (auto *d = qobject_cast<QDateEdit *>(field))
        ui::SetDateText(d, text);
    else if (auto *b = qobject_cast<QComboBox *>(field))
        b->setCurrentText(text);
    else if (auto *s = qobject_cast<QSpinBox *>(field))
        s->setValue(qMax(s->minimum(), text.toInt()));
    else if (auto *m = qobject_cast<QPlainTextEdit *>(field))
        m->setPlainText(text);
}

void LayOutCardPage(QWidget *page, const QList<CardPageField> &fields, QWidget *remarks, const QString &remarksCaption)
{
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(new QLabel(fields.at(i).first, page), row, column);
        QWidget *field = fields.at(i).second;
        if (field->parentWidget() != page)
            field->setParent(page);
        field->show();
        grid->addWidget(field, row, column + 1);
    }
    const int last = int(fields.size() + 1) / 2;
    grid->addWidget(new QLabel(remarksCaption, page), last, 0);
    grid->addWidget(remarks, last, 1, 1, 3);
    grid->setRowStretch(last, 1);
}

QWidget *SideBySide(QWidget *first, QWidget *second)
{
    auto *pair = new QWidget;
    auto *layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return pair;
}

}  // namespace quorin::assets
