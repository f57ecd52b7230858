#include "annualreports/forms/Frm_zcfzqy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

namespace {

struct BalanceLine {
    const char16_t *label;
    int opening;   // the number of the opening box; the closing box follows it
    bool total;    // the boxes of a total are not typed into
};

// The items in the order the form shows them, each with the numbers of its two boxes.
const QList<BalanceLine> &balanceLines()
{
    static const QList<BalanceLine> lines{
        {u"一、资产合计", 99, true},         {u"流动资产", 101, false},       {u"长期投资", 103, false},
        {u"固定资产原值", 105, false},       {u"减：累计折旧", 107, false},   {u"固定资产净值", 109, false},
        {u"递延税款借项", 111, false},       {u" 财政应返还额度", 147, false}, {u"其他", 113, false},
        {u"二、负债合计", 115, true},         {u"流动负债", 117, false},       {u"长期负债", 119, false},
        {u"递延税款贷项", 121, false},       {u"其他", 123, false},           {u"三、少数股东权益", 125, false},
        {u"四、所有者权益合计", 127, true},   {u"实收资本", 129, false},       {u"其中：国家资本", 131, false},
        {u"资本公积", 133, false},           {u"盈余公积", 135, false},       {u"未分配利润", 137, false},
        {u"国有资产总量", 139, true},
    };
    return lines;
}

}  // namespace

Tfrm_zcfzqy::Tfrm_zcfzqy(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_zcfzqy"_s);
    setWindowTitle(u"企业单位资产负债表"_s);
    auto *outer = new QHBoxLayout(this);
    auto *body = new QSplitter(this);
    outer->addWidget(body);

    PageControl1 = new ui::UnitPane(db(), session(), body, u"PageControl1"_s);
    // the names alone: the serial column is one the unit rows do not have
    units = PageControl1->addListPage({.caption = u"树型结构"_s, .serialField = u"-"_s});
    BitBtn20 = units->upButton();
    BitBtn20->setObjectName(u"BitBtn20"_s);
    BitBtn21 = units->downButton();
    BitBtn21->setObjectName(u"BitBtn21"_s);
    connect(PageControl1, &ui::UnitPane::unitClicked, this, [this] { unitClicked(); });

    auto *sheet = new QWidget(body);
    sheet->setObjectName(u"Panel1"_s);
    auto *column = new QVBoxLayout(sheet);
    column->addWidget(ui::HeadingLabel(u"企业管理事业单位"_s, sheet));
    auto *grid = new QGridLayout;
    column->addLayout(grid);
    int row = 0;
    grid->addWidget(new QLabel(u"栏次"_s, sheet), row, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(u"年初数"_s, sheet), row, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(u"年末数"_s, sheet), row, 3, Qt::AlignCenter);
    for (const BalanceLine &line : balanceLines()) {
        ++row;
        QString label = QString::fromUtf16(line.label);
        grid->addWidget(new QLabel(label, sheet), row, 0);
        for (int i = 0; i < 2; ++i) {
            const QString name = u"Edit%1"_s.arg(line.opening + i);
            QLineEdit *edit = ui::NamedLineEdit(name.toLatin1().constData(), sheet);
            edit->setEnabled(!line.total);
            grid->addWidget(edit, row, 2 + i);
            m_boxes.insert(name, edit);
        }
    }
    grid->addWidget(new QLabel(u"(计算机自动计算)"_s, sheet), row, 1);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button4 = ui::CommandButton(u"Button4"_s, u"退   出"_s, sheet);
    buttons->addWidget(Button4);
    column->addLayout(buttons);
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);

    body->addWidget(sheet);
    body->setStretchFactor(1, 1);
    body->setSizes({240, 600});
    resize(833, 567);
    run([this] { units->openUnit(session().CurUnitCode); });
}

bool Tfrm_zcfzqy::unitClicked()
{
    const QString code = units->currentUnitCode().trimmed();
    if (code.isEmpty())
        return false;
    const bool collected = run([&] {
        session().UnitCodeList = db::Dialect::literal(code);
        CollectSubUnitCodes(db(), session(), code);
    });
    if (!collected)
        inform(u"树无子节点单位，请导入"_s);
    return collected;
}

}  // namespace quorin::annualreports

#include "moc_Frm_zcfzqy.cpp"
