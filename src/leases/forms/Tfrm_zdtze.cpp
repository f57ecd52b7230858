/*
 * Edits the list of stretches of one lease document, each with its own rent standard. The opening
 * arguments fill the fields, the stored stretches fill the grid, and from then on the grid holds
 * the working list: adding and removing touch the grid alone. Saving reads the whole grid back and
 * hands it over together with the rows loaded earlier, so m_loaded has to stay as it was read
 * until a save succeeds. The form closes after a successful save or on cancel.
 */
#include "leases/forms/Tfrm_zdtze.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "leases/logic/OtherStandards.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/EntryLinesGrid.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// The grid's columns: document number, asset name, start, end, rent standard.
enum StretchColumn { kDjh, kName, kStart, kEnd, kPrice };

// Turns the grid lines back into stretches by column position. The document number and asset name
// are dropped, and value() gives an empty text where a line has too few columns.
QList<StretchLine> StretchesListed(const ui::EntryLinesGrid *grid)
{
    QList<StretchLine> lines;
    for (const QStringList &line : grid->lines())
        lines << StretchLine{line.value(kStart), line.value(kEnd), line.value(kPrice)};
    return lines;
}

}  // namespace

Tfrm_zdtze::Tfrm_zdtze(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"Tfrm_zdtze"_s);
    setWindowTitle(u"其他租金标准"_s);

    Edit1 = ui::NamedLineEdit("Edit1", this);
    Edit1->setEnabled(false);
    Edit2 = ui::NamedLineEdit("Edit2", this);
    Edit2->setEnabled(false);
    startdate = ui::NamedDateInput("startdate", this, u"起始时间"_s);
    enddate = ui::NamedDateInput("enddate", this, u"终止日期"_s);
    Edit3 = ui::NamedLineEdit("Edit3", this);
    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    bindField(u"Edit3"_s, Edit3);

    auto *fields = new QFormLayout;
    fields->addRow(u"租赁单据号："_s, Edit1);
    fields->addRow(u"资产名称："_s, Edit2);
    fields->addRow(u"起始时间："_s, startdate);
    fields->addRow(u"终止日期："_s, enddate);
    fields->addRow(u"租金标准："_s, Edit3);

    StringGrid1 = new ui::EntryLinesGrid({u"租赁单句号"_s, u"租赁资产名称"_s, u"起始时间"_s, u"终止日期"_s, u"租金标准"_s}, this);
    StringGrid1->setObjectName(u"StringGrid1"_s);

    Button1 = ui::CommandButton(u"Button1"_s, u"添 加 标 准 "_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"删 除 标 准"_s, this);
    Button3 = ui::CommandButton(u"Button3"_s, u"确  定"_s, this);
    Button4 = ui::CommandButton(u"Button4"_s, u"取  消"_s, this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {Button1, Button2, Button3, Button4})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(StringGrid1, 1);
    setMainList(StringGrid1);

    connect(Button1, &QPushButton::clicked, this, &Tfrm_zdtze::addStretch);
    connect(Button2, &QPushButton::clicked, this, &Tfrm_zdtze::removeStretch);
    connect(Button3, &QPushButton::clicked, this, &Tfrm_zdtze::saveStretches);
    connect(Button4, &QPushButton::clicked, this, &Tfrm_zdtze::cancel);

    Edit1->setText(args().value(djhArg()).toString());
    Edit2->setText(args().value(nameArg()).toString());
    Edit3->setText(args().value(priceArg()).toString());
    startdate->setDateText(args().value(startArg()).toString());
    enddate->setDateText(args().value(endArg()).toString());
    // Must follow the filling of Edit1, because the stored stretches are looked up by the document
    // number in that field.
    listStoredStretches();
    // Escape asks before dropping stretches typed and not saved
    trackTypedData(this);
}

void Tfrm_zdtze::listStoredStretches()
{
    // Loaded into a local list first, so that a failed read leaves m_loaded and the grid as they
    // were.
    QList<QVariantMap> loaded;
    if (!run([&] { loaded = LoadOtherStandards(db(), unitScopeWithSubunits(), Edit1->text()); }))
        return;
    m_loaded = loaded;
    // a stored stretch lists its document and dates but no asset name
    QList<QStringList> lines;
    for (const StretchLine &line : StretchLinesOf(m_loaded))
        lines << QStringList{Edit1->text(), QString(), line.startdate, line.enddate, line.zjprice};
    StringGrid1->setLines(lines);
}

void Tfrm_zdtze::addStretch()
{
    // The new stretch is checked against the listed ones before it joins them. If the check
    // refuses it, the grid and the three input fields stay as typed and can be corrected.
    const StretchLine stretch{startdate->dateText(), enddate->dateText(), Edit3->text()};
    QString next;
    if (!run([&] { next = CheckNewStretch(StretchesListed(StringGrid1), stretch); }))
        return;
    // The values have to follow the order of StretchColumn, since StretchesListed picks them out
    // again by position.
    StringGrid1->appendLine({Edit1->text(), Edit2->text(), stretch.startdate, stretch.enddate, stretch.zjprice});
    // the next stretch starts where this one ended
    startdate->setDateText(next);
}

void Tfrm_zdtze::removeStretch()
{
    StringGrid1->removeCurrent();
}

void Tfrm_zdtze::saveStretches()
{
    const QList<StretchLine> lines = StretchesListed(StringGrid1);
    QList<QVariantMap> stored;
    // The complete list goes out with the rows as loaded, not just the changes. On failure the
    // form stays open with the grid untouched.
    if (!run([&] { stored = SaveOtherStandards(db(), unitScopeWithSubunits(), Edit1->text(), m_loaded, lines); }))
        return;
    m_loaded = stored;
    typedDataSaved();
    accept();
}

void Tfrm_zdtze::cancel()
{
    // The typed data is marked as settled first, and the qualified call goes straight to
    // QDialog::reject() instead of through a virtual override, so this way out asks nothing.
    typedDataSaved();
    QDialog::reject();
}

}  // namespace quorin::leases

#include "moc_Tfrm_zdtze.cpp"
