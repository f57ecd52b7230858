/*
 * Lists the recorded disposals of the chosen asset kind and acts on the rows it has read. query()
 * fills m_rows and sets m_open, and the grid, the status line and the list reports are all made
 * from those rows, so paper and screen agree. Each command asks kind() again instead of
 * remembering it, which is why closeList() is handed to the kind buttons: the held rows must
 * belong to the kind now chosen. undo() finds its record through the grid row and ends by querying
 * again.
 */
#include "assets/other/forms/Frm_qtbscx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/common/forms/RowGrid.h"
#include "assets/other/forms/OtherKindButtons.h"
#include "assets/other/logic/OtherDisposalQuery.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// Land has a column set of its own and the other three kinds share one. The same field can carry
// another caption: "voucher" is headed 土地证号 for land and 凭证号 otherwise. The sets are function
// statics, so the returned reference stays valid after the call.
const assets::RowGridColumns &columnsOf(OtherAsset kind)
{
    static const assets::RowGridColumns land{{u"id"_s, u"序列号"_s},    {u"code"_s, u"编号"_s},      {u"name"_s, u"名称"_s},
                                             {u"area"_s, u"面积"_s},    {u"total"_s, u"原值"_s},     {u"voucher"_s, u"土地证号"_s},
                                             {u"address"_s, u"位置"_s}, {u"optiondate"_s, u"报损时间"_s}};
    static const assets::RowGridColumns items{{u"id"_s, u"序列号"_s},     {u"code"_s, u"编号"_s},       {u"name"_s, u"名称"_s},
                                              {u"num"_s, u"数量"_s},      {u"total"_s, u"原值"_s},      {u"voucher"_s, u"凭证号"_s},
                                              {u"invoice"_s, u"发票号"_s}, {u"optiondate"_s, u"报损时间"_s}};
    return kind == OtherAsset::Land ? land : items;
}

}  // namespace

TFrm_qtbscx::TFrm_qtbscx(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Frm_qtbscx"_s);
    setWindowTitle(u"其他资产报损查询"_s);
    build();
    resize(900, 600);   // wide enough for the list's eight columns
}

void TFrm_qtbscx::build()
{
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    DBGrid1 = assets::NewRowGrid(u"DBGrid1"_s, columnsOf(OtherAsset::Land), this);
    setMainList(DBGrid1);
    left->addWidget(DBGrid1, 1);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    left->addWidget(StatusBar1);
    outer->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    // closeList() uses DBGrid1 and StatusBar1 without a null test, so both are created before the
    // buttons that may call it.
    AddOtherKindButtons(right, this, {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4}, [this] { closeList(); });
    // The table is local, but connect() keeps its own copy of each action, so the buttons go on
    // working after build() returns. The bool results of the commands are dropped here.
    const struct {
        const char *objectName;
        QString caption;
        std::function<void()> action;
    } buttons[] = {{"BitBtn1", u"查询"_s, [this] { query(); }},
                   {"BitBtn2", u"预览"_s, [this] { previewList(); }},
                   {"BitBtn3", u"打印"_s, [this] { printList(); }},
                   {"BitBtn5", u"恢复原状"_s, [this] { undo(); }},
                   {"BitBtn6", u"打印核销单"_s, [this] { previewWriteOffSheets(); }},
                   {"BitBtn4", u"退出"_s, [this] { close(); }}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.caption, this);
        button->setObjectName(QString::fromLatin1(b.objectName));
        connect(button, &QPushButton::clicked, this, b.action);
        right->addWidget(button);
    }
    right->addStretch(1);
    outer->addLayout(right);
}

OtherAsset TFrm_qtbscx::kind() const
{
    // Same button order as in build(); the position in the list is what stands for the kind.
    return ChosenOtherKind({RadioButton1, RadioButton2, RadioButton3, RadioButton4});
}

// The rows are read into a local list first, so a failed read leaves the earlier list, its grid
// and its totals as they were. A query that finds nothing still opens the list, with zero rows.
bool TFrm_qtbscx::query()
{
    const OtherAsset k = kind();
    QList<QVariantMap> rows;
    if (!run([&] { rows = OtherDisposals(db(), session().unitScopeWithSubunits(db()), k); }))
        return false;
    m_rows = rows;
    m_open = true;
    const assets::RowGridColumns &columns = columnsOf(k);
    // Grid row r shows m_rows[r]; undo() relies on this match. A field that a row lacks gives an
    // empty cell.
    assets::FillRowGrid(DBGrid1, columns, int(m_rows.size()),
                [this](int r, const QString &field) { return m_rows.at(r).value(field).toString(); });
    // A freshly filled grid may have no current row, and undo() refuses row -1, so the first
    // disposal is made current.
    if (!m_rows.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    StatusBar1->setText(OtherDisposalTotalsOf(m_rows, k).text());
    return true;
}

bool TFrm_qtbscx::undo()
{
    // The current grid row is used as an index into m_rows. With three rows listed, 0 to 2 are
    // accepted, while -1 (nothing current) and 3 are refused.
    const int row = DBGrid1->currentRow();
    if (!m_open || row < 0 || row >= m_rows.size())
        return false;
    if (!confirm(ui::Question::Remove, u"要删除该报损记录吗？"_s))
        return false;
    const int id = m_rows.at(row).value(u"id"_s).toInt();
    const OtherAsset k = kind();
    if (!run([&] { UndoOtherDisposal(db(), session(), k, id); }))
        return false;
    // The result is that of the new query, so false here can also mean that the record was undone
    // but the list could not be read again.
    return query();
}

bool TFrm_qtbscx::previewList()
{
    if (!m_open)
        return false;
    preview(OtherDisposalListReport(kind(), m_rows));
    return true;
}

bool TFrm_qtbscx::printList()
{
    if (!m_open)
        return false;
    return print(OtherDisposalListReport(kind(), m_rows));
}

bool TFrm_qtbscx::previewWriteOffSheets()
{
    report::LaidOutDocument sheets;
    const OtherAsset k = kind();
    // The sheets need the database, unlike the list report, so they are made under run() and
    // previewed only once that has succeeded.
    if (!run([&] { sheets = OtherWriteOffSheets(db(), session(), k, m_rows); }))
        return false;
    preview(sheets);
    return true;
}

void TFrm_qtbscx::closeList()
{
    // Rows and flag are reset together: with m_open left true, previewList() would go on to report
    // an empty list. The grid keeps the column headings of the last query until the next one.
    m_rows.clear();
    m_open = false;
    DBGrid1->setRowCount(0);
    StatusBar1->clear();
}

}  // namespace quorin::other

#include "moc_Frm_qtbscx.cpp"
