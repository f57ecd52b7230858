#include "assets/equipment/forms/Frm_fix.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableWidget>

#include "assets/equipment/logic/Lookups.h"
#include "core/ui/forms/Widgets.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Depreciation.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/report/LayoutEngine.h"
#include "core/report/ReportPainter.h"
#include "core/ui/preview/Frmmypreview.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

const QString kStoreError = QStringLiteral("数据存储错误，请重试");
const QString kAssetCondition = QStringLiteral(" where code=? and classify=?");

QString moneyText(double value)
{
    return QString::number(value, 'f', 2);
}

}  // namespace

Tfrm_fix::Tfrm_fix(TDataM1 &data, Session &session, QWidget *parent)
    : QDialog(parent), m_data(data), m_session(session)
{
    setObjectName(QStringLiteral("frm_fix"));
    setWindowTitle(QStringLiteral("资产修理情况记录"));
    m_prompts = ui::FormPrompts::standard();
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    build();
    load();
}

const db::Database &Tfrm_fix::db() const
{
    return m_data.main();
}

void Tfrm_fix::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *assetRow = new QHBoxLayout;
    Edtclassify = ui::NamedLineEdit("Edtclassify", this);
    edtcode = ui::NamedLineEdit("edtcode", this);
    edtname = ui::NamedLineEdit("edtname", this);
    Edtclassify->setText(QStringLiteral("1"));
    edtcode->setText(QStringLiteral("1"));
    for (QLineEdit *e : {Edtclassify, edtcode, edtname})
        e->setReadOnly(true);
    assetRow->addWidget(new QLabel(QStringLiteral("资产类别："), this));
    assetRow->addWidget(Edtclassify);
    assetRow->addWidget(new QLabel(QStringLiteral("资产编号："), this));
    assetRow->addWidget(edtcode);
    assetRow->addWidget(new QLabel(QStringLiteral("资产名称："), this));
    assetRow->addWidget(edtname, 1);
    outer->addLayout(assetRow);

    auto *modes = new QHBoxLayout;
    RadioButton_add = new QRadioButton(QStringLiteral("新增"), this);
    RadioButton_delete = new QRadioButton(QStringLiteral("删除"), this);
    RadioButton_modify = new QRadioButton(QStringLiteral("修改"), this);
    RadioButton_add->setObjectName(QStringLiteral("RadioButton_add"));
    RadioButton_delete->setObjectName(QStringLiteral("RadioButton_delete"));
    RadioButton_modify->setObjectName(QStringLiteral("RadioButton_modify"));
    for (QRadioButton *b : {RadioButton_add, RadioButton_delete, RadioButton_modify})
        modes->addWidget(b);
    modes->addStretch(1);
    outer->addLayout(modes);

    fixid = ui::NamedLineEdit("fixid", this);
    fixid->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), fixid));
    fixdate = ui::NamedDateEdit("fixdate", this);
    fixfig = ui::NamedComboBox("fixfig", this, {QStringLiteral("大"), QStringLiteral("中"), QStringLiteral("小")});
    fixfig->setEditable(false);
    fixm = ui::NamedLineEdit("fixm", this);
    fixm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), fixm));
    account = ui::NamedLineEdit("account", this);
    lic1 = ui::NamedLineEdit("lic1", this);
    sendad = ui::NamedLineEdit("sendad", this);
    sendman = ui::NamedLineEdit("sendman", this);
    reason = new QPlainTextEdit(this);
    reason->setObjectName(QStringLiteral("reason"));
    bz = new QPlainTextEdit(this);
    bz->setObjectName(QStringLiteral("bz"));
    for (QPlainTextEdit *e : {reason, bz}) {
        e->setTabChangesFocus(true);
        e->setMaximumHeight(60);
    }
    // Enter in the number and the cost moves on, as Tab does.
    for (QLineEdit *e : {fixid, fixm})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("修理次号")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->hide();

    const QList<QPair<QString, QWidget *>> fields{
        {QStringLiteral("修理次号："), fixid},   {QStringLiteral("修理日期："), fixdate},
        {QStringLiteral("修理性质："), fixfig},  {QStringLiteral("修理费（元）："), fixm},
        {QStringLiteral("列支账目："), account}, {QStringLiteral("列支凭证号："), lic1},
        {QStringLiteral("送修地点："), sendad},  {QStringLiteral("送修人："), sendman},
        {QStringLiteral("修理原因："), reason},  {QStringLiteral("备    注："), bz},
    };
    auto *grid = new QGridLayout;
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields.at(i).first, this), i / 2, (i % 2) * 2);
        grid->addWidget(fields.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    auto *middle = new QHBoxLayout;
    middle->addWidget(DBGrid1);
    middle->addLayout(grid, 1);
    outer->addLayout(middle, 1);

    Label_sum = new QLabel(this);
    Label_sum->setObjectName(QStringLiteral("Label_sum"));
    outer->addWidget(Label_sum);

    auto *buttons = new QHBoxLayout;
    QPushButton *saveButton = ui::CommandButton(QStringLiteral("Button_save"), QStringLiteral("保存（&S）"), this);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("Button_preview"), QStringLiteral("打印预览（&Q）"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("Button_print"), QStringLiteral("打印（&P）"), this);
    QPushButton *setupButton = ui::CommandButton(QStringLiteral("Button_setup"), QStringLiteral("页面设置（&G）"), this);
    QPushButton *exitButton = ui::CommandButton(QStringLiteral("Button_exit"), QStringLiteral("返回（&X）"), this);
    for (QPushButton *b : {saveButton, previewButton, printButton, setupButton, exitButton})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(RadioButton_add, &QRadioButton::clicked, this, [this] { setMode(Mode::Add); });
    connect(RadioButton_delete, &QRadioButton::clicked, this, [this] { setMode(Mode::Delete); });
    connect(RadioButton_modify, &QRadioButton::clicked, this, [this] { setMode(Mode::Modify); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { pickRow(row); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row) { pickRow(row); });
    connect(edtcode, &QLineEdit::returnPressed, this, [this] {
        if (!edtcode->isReadOnly())
            chooseAsset();
    });
    connect(saveButton, &QPushButton::clicked, this, &Tfrm_fix::save);
    connect(previewButton, &QPushButton::clicked, this, &Tfrm_fix::preview);
    connect(printButton, &QPushButton::clicked, this, &Tfrm_fix::print);
    connect(setupButton, &QPushButton::clicked, this, &Tfrm_fix::pageSetup);
    connect(exitButton, &QPushButton::clicked, this, &Tfrm_fix::leave);
}

void Tfrm_fix::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loaded when shown, not at every activation: a message box closing would otherwise drop
    // the chosen mode and the fields in the middle of the operator's work.
    if (!event->spontaneous())
        load();
}

void Tfrm_fix::setAsset(const QString &classify, const QString &code, const QString &name)
{
    Edtclassify->setText(classify);
    edtcode->setText(code);
    edtname->setText(name);
    load();
}

void Tfrm_fix::setAssetChoosable(bool choosable)
{
    edtcode->setReadOnly(!choosable);
}

bool Tfrm_fix::chooseAsset()
{
    std::optional<EquipmentCard> card;
    try {
        card = FindLiveCard(db(), m_session, edtcode->text());
    } catch (const db::DbError &e) {
        return refuse(e.message());
    }
    if (!card)
        return refuse(QStringLiteral("没有找到该设备，请输入在用设备的编号！"), edtcode);
    setAsset(card->classifyno, card->fixtureno, card->name);
    return true;
}

QVariantList Tfrm_fix::asset() const
{
    return {edtcode->text(), Edtclassify->text()};
}

bool Tfrm_fix::refuse(const QString &message, QWidget *focus)
{
    if (m_prompts.inform)
        m_prompts.inform(this, message);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void Tfrm_fix::load()
{
    m_mode = Mode::None;
    for (QRadioButton *b : {RadioButton_add, RadioButton_delete, RadioButton_modify}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    DBGrid1->hide();
    fixid->setEnabled(true);
    clearFields();
    try {
        const QList<QVariantMap> records =
            db().rows(QStringLiteral("select * from czxl") + kAssetCondition + QStringLiteral(" order by id"), asset());
        if (!records.isEmpty())
            fillFields(records.last());
        const QVariantMap first = db().row(QStringLiteral("select csh, total from czxl") + kAssetCondition
                                               + QStringLiteral(" order by id"),
                                           asset());
        showSummary(first.value(QStringLiteral("csh")).toInt(), first.value(QStringLiteral("total")).toDouble());
    } catch (const db::DbError &e) {
        refuse(e.message());
    }
}

void Tfrm_fix::showSummary(int count, double total)
{
    Label_sum->setText(QStringLiteral("共修理了") + QString::number(count) + QStringLiteral("次  修理总金额为")
                       + NumberText(total) + QStringLiteral("元"));
    Label_sum->show();
}

void Tfrm_fix::clearFields()
{
    for (QLineEdit *e : {fixid, fixm, account, lic1, sendad, sendman})
        e->clear();
    reason->clear();
    bz->clear();
    fixfig->setCurrentIndex(-1);
    fixdate->setDate(QDate::currentDate());
}

void Tfrm_fix::fillFields(const QVariantMap &record)
{
    auto text = [&record](const char *column) { return record.value(QString::fromLatin1(column)).toString(); };
    fixid->setText(text("fixid"));
    ui::SetDateText(fixdate, text("fixdate"));
    // a stored kind that is no position of the list shows as no choice
    bool ok = false;
    const int kind = text("fixfig").toInt(&ok);
    fixfig->setCurrentIndex(ok && kind >= 0 && kind < fixfig->count() ? kind : -1);
    fixm->setText(record.value(QStringLiteral("fixm")).isNull() ? QString() : moneyText(record.value(QStringLiteral("fixm")).toDouble()));
    account->setText(text("account"));
    lic1->setText(text("lic1"));
    sendad->setText(text("sendad"));
    sendman->setText(text("sendman"));
    reason->setPlainText(text("reason"));
    bz->setPlainText(text("bz"));
}

void Tfrm_fix::setMode(Mode mode)
{
    m_mode = mode;
    QRadioButton *button = mode == Mode::Add ? RadioButton_add : mode == Mode::Delete ? RadioButton_delete : RadioButton_modify;
    if (mode != Mode::None)
        button->setChecked(true);
    clearFields();
    Label_sum->hide();
    fixid->setEnabled(mode != Mode::Modify);
    if (mode == Mode::Add) {
        DBGrid1->hide();
        return;
    }
    listRecords();
    DBGrid1->show();
}

void Tfrm_fix::listRecords()
{
    const QSignalBlocker blocker(DBGrid1);
    DBGrid1->setRowCount(0);
    try {
        const QList<QVariantMap> records =
            db().rows(QStringLiteral("select fixid from czxl") + kAssetCondition + QStringLiteral(" order by id"), asset());
        DBGrid1->setRowCount(int(records.size()));
        for (int i = 0; i < records.size(); ++i)
            DBGrid1->setItem(i, 0, new QTableWidgetItem(records.at(i).value(QStringLiteral("fixid")).toString()));
    } catch (const db::DbError &e) {
        refuse(e.message());
    }
}

void Tfrm_fix::pickRow(int row)
{
    if (row < 0 || row >= DBGrid1->rowCount() || !DBGrid1->item(row, 0))
        return;
    try {
        QList<QVariant> params{DBGrid1->item(row, 0)->text()};
        params << asset();
        const QVariantMap record =
            db().row(QStringLiteral("select * from czxl where fixid=? and code=? and classify=?"), params);
        if (!record.isEmpty())
            fillFields(record);
    } catch (const db::DbError &e) {
        refuse(e.message());
    }
}

bool Tfrm_fix::checkEntries(bool withNumber)
{
    if (withNumber && fixid->text().trimmed().isEmpty())
        return refuse(QStringLiteral("修理次号不能为空，请输入修理次号！"), fixid);
    if (fixfig->currentIndex() < 0)
        return refuse(QStringLiteral("修理性质不能为空，请选择修理次号！"), fixfig);
    if (account->text().trimmed().isEmpty())
        return refuse(QStringLiteral("列支帐目不能为空，请输入列支帐目！"), account);
    if (lic1->text().trimmed().isEmpty())
        return refuse(QStringLiteral("列支凭帐号不能为空，请输入列支凭帐号！"), lic1);
    if (sendad->text().trimmed().isEmpty())
        return refuse(QStringLiteral("送修地点号不能为空，请输入送修地点！"), sendad);
    if (sendman->text().trimmed().isEmpty())
        return refuse(QStringLiteral("送修人号不能为空，请输入送修人！"), sendman);
    return true;
}

QPair<int, double> Tfrm_fix::recount() const
{
    const QVariantMap sums =
        db().row(QStringLiteral("select count(*) as csh, sum(fixm) as fixm1 from czxl") + kAssetCondition, asset());
    const int count = sums.value(QStringLiteral("csh")).toInt();
    const double total = RoundTo(sums.value(QStringLiteral("fixm1")).toDouble(), 2);
    db().execute(QStringLiteral("update czxl set csh=?, total=?") + kAssetCondition, QVariantList{count, total} + asset());
    return {count, total};
}

bool Tfrm_fix::save()
{
    switch (m_mode) {
    case Mode::Add:
        return saveAdd();
    case Mode::Delete:
        return saveDelete();
    case Mode::Modify:
        return saveModify();
    case Mode::None:
        break;
    }
    return refuse(QStringLiteral("请选择新增、删除或修理中的一项！"));
}

bool Tfrm_fix::saveAdd()
{
    if (!checkEntries(true))
        return false;
    const QString number = fixid->text().trimmed();
    try {
        if (db().scalar(QStringLiteral("select count(*) from czxl where fixid=?"), {number}).toInt() > 0)
            return refuse(QStringLiteral("修理次号己存在，请重新输入！"), fixid);
    } catch (const db::DbError &e) {
        return refuse(e.message());
    }
    if (!IsNumberStr(fixm->text()))
        return refuse(kStoreError, fixm);
    QPair<int, double> sums;
    try {
        db::Transaction tx(db());
        db().execute(QStringLiteral("insert into czxl (classify,code,name,fixid,fixdate,fixfig,fixm,account,lic1,reason,"
                                    "bz,sendad,sendman) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {Edtclassify->text(), edtcode->text(), edtname->text(), number, ui::DateText(fixdate),
                      QString::number(fixfig->currentIndex()), Round2(fixm->text()), account->text(), lic1->text(),
                      reason->toPlainText(), bz->toPlainText(), sendad->text(), sendman->text()});
        sums = recount();
        tx.commit();
    } catch (const db::DbError &e) {
        return refuse(kStoreError + QLatin1Char('\n') + e.message());
    }
    refuse(QStringLiteral("本次修理是否增加原值，若增加财产原值请填写财产原值变动记录"));
    refuse(QStringLiteral("保存成功!"));
    showSummary(sums.first, sums.second);
    clearFields();
    return true;
}

bool Tfrm_fix::saveDelete()
{
    const QString number = fixid->text().trimmed();
    if (number.isEmpty())
        return refuse(QStringLiteral("请选择要删除的修理记录次号！"), fixid);
    bool done = false;
    if (m_prompts.confirm(this, QStringLiteral("要删除该记录吗？"))) {
        try {
            db::Transaction tx(db());
            // only a record of this asset: its count and total are the ones recounted
            if (db().execute(QStringLiteral("delete from czxl where fixid=? and code=? and classify=?"),
                             QVariantList{number} + asset())
                == 0) {
                refuse(QStringLiteral("请选择要删除的修理记录次号！"), fixid);
            } else {
                const QPair<int, double> sums = recount();
                tx.commit();
                done = true;
                refuse(QStringLiteral("删除完毕!"));
                showSummary(sums.first, sums.second);
            }
        } catch (const db::DbError &e) {
            refuse(e.message());
        }
    }
    listRecords();
    clearFields();
    return done;
}

bool Tfrm_fix::saveModify()
{
    const QString number = fixid->text().trimmed();
    if (number.isEmpty())
        return refuse(QStringLiteral("请选择要修改的修理记录次号！"), fixid);
    if (!checkEntries(false))
        return false;
    if (!IsNumberStr(fixm->text()))
        return refuse(kStoreError, fixm);
    double total = 0;
    int count = 0;
    try {
        db::Transaction tx(db());
        const int changed = db().execute(
            QStringLiteral("update czxl set fixdate=?,fixfig=?,fixm=?,account=?,lic1=?,reason=?,bz=?,sendad=?,sendman=? "
                           "where fixid=? and code=? and classify=?"),
            QVariantList{ui::DateText(fixdate), QString::number(fixfig->currentIndex()), Round2(fixm->text()),
                         account->text(), lic1->text(), reason->toPlainText(), bz->toPlainText(), sendad->text(),
                         sendman->text(), number}
                + asset());
        if (changed == 0)
            return refuse(QStringLiteral("请选择要修改的修理记录次号！"), fixid);
        const QPair<int, double> sums = recount();
        tx.commit();
        count = sums.first;
        total = sums.second;
    } catch (const db::DbError &e) {
        return refuse(kStoreError + QLatin1Char('\n') + e.message());
    }
    listRecords();
    refuse(QStringLiteral("本次修理是否增加原值，若增加财产原值请填写财产原值变动记录"));
    refuse(QStringLiteral("修改成功!"));
    showSummary(count, total);
    clearFields();
    return true;
}

bool Tfrm_fix::leave()
{
    if (!m_prompts.confirm(this, QStringLiteral("输入的数据没有通过验证.\n    不保存退出吗？")))
        return false;
    close();
    return true;
}

report::LaidOutDocument Tfrm_fix::cardDocument() const
{
    report::ReportLayout layout;
    layout.name = QStringLiteral("资产修理情况记录卡");
    layout.paper.margins = QMarginsF(15, 15, 15, 15);
    const double width = layout.paper.contentWidth();
    const double half = width / 2;
    const double caption = 25;
    auto cell = [](double x, double y, double w, double h, const QString &text) {
        report::Element e = report::Element::label(QRectF(x, y, w, h), text);
        e.ruled().withFont(10).aligned(Qt::AlignCenter);
        return e;
    };
    auto value = [](double x, double y, double w, double h, const QString &field) {
        report::Element e = report::Element::dbField(QRectF(x, y, w, h), field);
        e.ruled().withFont(10).wrapped();
        if (field == QLatin1String("fixm"))
            e.withDecimals(2);
        return e;
    };

    report::Band &title = layout.title;
    title.add(report::Element::label(QRectF(0, 0, width, 12), layout.name).withFont(18, true).aligned(Qt::AlignCenter));
    const QList<QPair<QString, QString>> head{{QStringLiteral("资产类别"), Edtclassify->text()},
                                              {QStringLiteral("资产编号"), edtcode->text()},
                                              {QStringLiteral("资产名称"), edtname->text()}};
    const double third = width / 3;
    for (int i = 0; i < head.size(); ++i) {
        title.add(cell(i * third, 16, caption, 8, head.at(i).first));
        title.add(report::Element::label(QRectF(i * third + caption, 16, third - caption, 8), head.at(i).second)
                      .ruled()
                      .withFont(10));
    }
    title.height = 28;

    report::Band &detail = layout.detail;
    const QList<QPair<QString, QString>> pairs{
        {QStringLiteral("修理次号"), QStringLiteral("fixid")},   {QStringLiteral("修理日期"), QStringLiteral("fixdate")},
        {QStringLiteral("修理性质"), QStringLiteral("fixfig")},  {QStringLiteral("修理费"), QStringLiteral("fixm")},
        {QStringLiteral("列支账目"), QStringLiteral("account")}, {QStringLiteral("列支凭证号"), QStringLiteral("lic1")},
        {QStringLiteral("送修地点"), QStringLiteral("sendad")},  {QStringLiteral("送修人"), QStringLiteral("sendman")},
    };
    const double row = 8;
    double y = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        const double x = (i % 2) * half;
        detail.add(cell(x, y, caption, row, pairs.at(i).first));
        detail.add(value(x + caption, y, half - caption, row, pairs.at(i).second));
        if (i % 2 == 1)
            y += row;
    }
    for (const auto &[text, field] : {QPair<QString, QString>{QStringLiteral("修理原因"), QStringLiteral("reason")},
                                      QPair<QString, QString>{QStringLiteral("备    注"), QStringLiteral("bz")}}) {
        detail.add(cell(0, y, caption, 2 * row, text));
        detail.add(value(caption, y, width - caption, 2 * row, field));
        y += 2 * row;
    }
    detail.height = y + 4;

    QList<QVariantMap> rows;
    try {
        rows = db().rows(QStringLiteral("select * from czxl") + kAssetCondition + QStringLiteral(" order by fixdate, id"),
                         asset());
    } catch (const db::DbError &) {
        // an unreadable table prints the header alone
    }
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows));
}

void Tfrm_fix::preview()
{
    ui::TFrmmypreview::showPreview(cardDocument(), this);
}

bool Tfrm_fix::print()
{
    QString error;
    if (!report::print(cardDocument(), &m_printer, &error))
        return refuse(error);
    return true;
}

void Tfrm_fix::pageSetup()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.exec();
}

}  // namespace quorin::equipment
