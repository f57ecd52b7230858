/*
 * Lays out the balance sheet's boxes beside a unit list. The boxes are built by SheetBoxes from
 * the EnterpriseBalanceSheet() definition, and box() only looks them up by name. The list and the
 * boxes are not connected: a click on a unit goes to unitClicked(), which has the unit codes
 * collected for the session and leaves the boxes alone.
 */
#include "annualreports/forms/Frm_zcfzqy.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "annualreports/logic/EnterpriseBalanceSheet.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/forms/Widgets.h"
#include "ui/sheet/SheetBoxes.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

Tfrm_zcfzqy::Tfrm_zcfzqy(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_zcfzqy"_s);
    setWindowTitle(u"企业单位资产负债表"_s);
    auto *outer = new QHBoxLayout(this);
    auto *body = new QSplitter(this);
    outer->addWidget(body);

    PageControl1 = new ui::UnitPane(db(), session(), body, u"PageControl1"_s);
    ui::UnitListSource names;
    names.shownFields = {u"a1"_s};
    units = PageControl1->addListPage({.caption = u"树型结构"_s, .source = names});
    BitBtn20 = units->upButton();
    BitBtn20->setObjectName(u"BitBtn20"_s);
    BitBtn21 = units->downButton();
    BitBtn21->setObjectName(u"BitBtn21"_s);
    connect(PageControl1, &ui::UnitPane::unitClicked, this, [this] { unitClicked(); });

    auto *right = new QWidget(body);
    auto *column = new QVBoxLayout(right);
    column->addWidget(ui::HeadingLabel(u"企业管理事业单位"_s, right));
    sheet = new ui::SheetBoxes(EnterpriseBalanceSheet(), {.lineNumbers = false, .columnNumbers = false}, right);
    column->addWidget(sheet, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button4 = ui::CommandButton(u"Button4"_s, u"退   出"_s, right);
    buttons->addWidget(Button4);
    column->addLayout(buttons);
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);

    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({240, 600});
    resize(833, 567);
    // Opens the list on the session's current unit, after the list, its buttons and the click
    // handler are in place.
    run([this] { units->openUnit(session().CurUnitCode); });
}

QLineEdit *Tfrm_zcfzqy::box(const QString &name) const
{
    return sheet->box(name);
}

// Without a current unit it returns false and shows nothing.
bool Tfrm_zcfzqy::unitClicked()
{
    const QString code = units->currentUnitCode().trimmed();
    if (code.isEmpty())
        return false;
    // The notice below hangs on run() returning false, that is on a collection that failed, not on
    // how many codes were found.
    const bool collected = run([&] { CollectUnitAndSubUnitCodes(db(), session(), code); });
    if (!collected)
        inform(u"树无子节点单位，请导入"_s);
    return collected;
}

}  // namespace quorin::annualreports

#include "moc_Frm_zcfzqy.cpp"
