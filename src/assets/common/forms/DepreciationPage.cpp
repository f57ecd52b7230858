/*
 * Builds the depreciation page of a card and keeps its figures in step while the operator types.
 * An edit listed in the kind's recomputeOn goes through recompute, which gathers the fields with
 * base(), lets Recompute derive the rest and writes them back with showFigures. The flag m_setting
 * is up while load, followPrice and showFigures fill fields, so that their writes start no further
 * derivation. Loading shows a stored base as it stands, without deriving anything. The save button
 * only emits saveRequested; the receiver can read the page through storesNothing(), texts() and
 * base().
 */
#include "assets/common/forms/DepreciationPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "ui/forms/Widgets.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

const QString kPageWorkloadMethod = QStringLiteral("工作量法");

QString fixed(double value, int decimals)
{
    return DecimalText(value, decimals);
}

// Keeps "no number" apart from a typed 0: recompute stops on the former and goes on with the
// latter.
std::optional<double> numberIn(const QLineEdit *edit)
{
    if (!IsNumberStr(edit->text()))
        return std::nullopt;
    return edit->text().trimmed().toDouble();
}

double numberOr0(const QLineEdit *edit)
{
    return numberIn(edit).value_or(0);
}

QLineEdit *lineEdit(const char *name, QWidget *parent, const QString &text = {})
{
    QLineEdit *edit = ui::NamedLineEdit(name, parent);
    edit->setText(text);
    return edit;
}

QSpinBox *spinBox(const char *name, QWidget *parent, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, 1000);
    spin->setValue(value);
    return spin;
}

}  // namespace

DepreciationPage::DepreciationPage(const DepreciationPageSetup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(QStringLiteral("TabSheet6"));
    build();
}

// Creates the fields with their opening values first and connects the signals last: a spin box
// emits valueChanged for setValue too, so an earlier connection would recompute on a half-built
// page.
void DepreciationPage::build()
{
    code1 = lineEdit("code1", this);
    name1 = lineEdit("name1", this);
    code1->setReadOnly(true);
    name1->setReadOnly(true);
    zjfs_combobox = new QComboBox(this);
    zjfs_combobox->setObjectName(QStringLiteral("zjfs_combobox"));
    zjfs_combobox->setEditable(true);
    zjfs_combobox->addItems({QStringLiteral("直接购入"), QStringLiteral("投资者投入"), QStringLiteral("在建工程投入"),
                             QStringLiteral("购建（改建）"), QStringLiteral("调入"), QStringLiteral("融资租入"),
                             QStringLiteral("接受捐赠"), QStringLiteral("盘盈"), QStringLiteral("重（评）估增值"),
                             QStringLiteral("预入库"), QStringLiteral("自建")});
    rzyz_edit = lineEdit("rzyz_edit", this);
    rzyz_edit->setEnabled(false);
    jz_edit = lineEdit("jz_edit", this, QStringLiteral("0"));
    jz_edit->setEnabled(false);
    ytzj_Edit = lineEdit("ytzj_Edit", this, QStringLiteral("0"));
    // A residual of 0 until the operator says otherwise, so a card saved with the page as it
    // opens gets a straight-line base without a further question.
    yjjczl_edit = lineEdit("yjjczl_edit", this, QStringLiteral("0"));
    yjjcz_edit = lineEdit("yjjcz_edit", this, QStringLiteral("0"));
    zjff_combobox = new QComboBox(this);
    zjff_combobox->setObjectName(QStringLiteral("zjff_combobox"));
    zjff_combobox->addItems({NoDepreciationMethod(), QStringLiteral("平均年限法"), kPageWorkloadMethod,
                             QStringLiteral("双倍余额递减法"), QStringLiteral("年数总和法")});
    // Index 1 is "平均年限法"; a method inserted before it in the list above would change the opening
    // choice.
    zjff_combobox->setCurrentIndex(1);
    yjsynf_spinedit = spinBox("yjsynf_spinedit", this, 5);
    ytyf_SpinEdit = spinBox("ytyf_SpinEdit", this, 0);
    nzjl_edit = lineEdit("nzjl_edit", this, QStringLiteral("0"));
    yzje_edit = lineEdit("yzje_edit", this, QStringLiteral("0"));
    lastdate = lineEdit("lastdate", this);
    // With this mask an untouched field reads "--" and not an empty text, which is why
    // lastDateText looks for a digit.
    lastdate->setInputMask(QStringLiteral("9999-99-99"));
    yjzgzl_edit = lineEdit("yjzgzl_edit", this, QStringLiteral("0"));
    yjmygzl_Edit = lineEdit("yjmygzl_Edit", this, QStringLiteral("0"));
    gzldw_edit = lineEdit("gzldw_edit", this);
    T_KSHS = new QCheckBox(QStringLiteral("是否进入科室核算"), this);
    T_KSHS->setObjectName(QStringLiteral("T_KSHS"));
    BitBtn3 = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("保存"), this);

    auto *grid = new QGridLayout(this);
    const QList<QPair<QString, QWidget *>> fields{
        {m_setup.kind + QStringLiteral("编号："), code1}, {m_setup.kind + QStringLiteral("名称："), name1},
        {QStringLiteral("增减方式"), zjfs_combobox},  {QStringLiteral("入帐原值"), rzyz_edit},
        {QStringLiteral("净值"), jz_edit},            {QStringLiteral("已提折旧额"), ytzj_Edit},
        {QStringLiteral("预计净残值率%"), yjjczl_edit}, {QStringLiteral("预计净残值"), yjjcz_edit},
        {QStringLiteral("折旧方法"), zjff_combobox},  {QStringLiteral("预计使用年限"), yjsynf_spinedit},
        {QStringLiteral("已提折旧月份"), ytyf_SpinEdit}, {QStringLiteral("年折旧率%"), nzjl_edit},
        {QStringLiteral("月折旧额"), yzje_edit},      {QStringLiteral("最后提取时间"), lastdate},
        {QStringLiteral("预计总工作量"), yjzgzl_edit}, {QStringLiteral("预计每月工作量"), yjmygzl_Edit},
        {QStringLiteral("工作量单位"), gzldw_edit},
    };
    // Two pairs of caption and field share a row: index 5 goes to row 2, its caption in column 2
    // and its field in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(new QLabel(fields.at(i).first, this), row, column);
        grid->addWidget(fields.at(i).second, row, column + 1);
    }
    // Rounds up so that an odd last field keeps its row: the 17 fields fill rows 0 to 8, and last
    // is 9.
    const int last = int(fields.size() + 1) / 2;
    grid->addWidget(T_KSHS, last, 0, 1, 2);
    // The box exists even when hidden, so load can set it without asking for the setup.
    T_KSHS->setVisible(m_setup.departmentAccounting);
    grid->addWidget(new QLabel(QStringLiteral("注:本版本只支持平均年限法提折旧."), this), last + 1, 0, 1, 3);
    grid->addWidget(BitBtn3, last + 1, 3);
    grid->setRowStretch(last + 2, 1);
    enableWorkload();

    auto residualRate = [this] {
        if (!yjjczl_edit->text().trimmed().isEmpty())
            recompute(DepreciationInput::ResidualRate);
    };
    if (m_setup.residualRateOnLeave)
        connect(yjjczl_edit, &QLineEdit::editingFinished, this, residualRate);
    else
        connect(yjjczl_edit, &QLineEdit::textEdited, this, residualRate);
    // textEdited reports only the operator's typing, not setText, whereas the spin boxes below
    // also report values set by load; m_setting holds those back.
    connect(yjjcz_edit, &QLineEdit::textEdited, this, [this] { recompute(DepreciationInput::ResidualValue); });
    connect(yjsynf_spinedit, &QSpinBox::valueChanged, this, [this] { recompute(DepreciationInput::Years); });
    connect(ytyf_SpinEdit, &QSpinBox::valueChanged, this, [this] { recompute(DepreciationInput::Months); });
    // recompute has no test of its own for an unreadable accrued amount, so it is made here;
    // base() would pass such a text on as 0. The default recomputeOn leaves Accrued out, so this
    // acts only for a kind that lists it.
    connect(ytzj_Edit, &QLineEdit::textEdited, this, [this] {
        if (numberIn(ytzj_Edit))
            recompute(DepreciationInput::Accrued);
    });
    // activated reports only the operator's choice, so load has to call enableWorkload itself.
    connect(zjff_combobox, &QComboBox::activated, this, [this] { enableWorkload(); });
    connect(BitBtn3, &QPushButton::clicked, this, &DepreciationPage::saveRequested);
}

// Setting an equal text would still move the cursor to the end and drop the undo history, so
// unchanged fields are left alone.
void DepreciationPage::setText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

void DepreciationPage::enableWorkload()
{
    const bool workload = zjff_combobox->currentText() == kPageWorkloadMethod;
    for (QLineEdit *e : {yjzgzl_edit, yjmygzl_Edit, gzldw_edit})
        e->setEnabled(workload);
}

void DepreciationPage::showCard(const QString &number, const QString &name)
{
    code1->setText(number);
    name1->setText(name);
}

bool DepreciationPage::recomputes(DepreciationInput input) const
{
    return m_setup.recomputeOn.contains(input);
}

// Shows the price in both fields before deriving, so a price that is no number still appears there
// although recompute then stops at it. A kind without BookValue in recomputeOn keeps both fields
// as they are.
void DepreciationPage::followPrice(const QString &priceText)
{
    if (priceText.trimmed().isEmpty() || m_setting || !recomputes(DepreciationInput::BookValue))
        return;
    m_setting = true;
    rzyz_edit->setText(priceText);
    jz_edit->setText(priceText);
    // Lowered before the next call, since recompute returns at once while the flag is up.
    m_setting = false;
    recompute(DepreciationInput::BookValue);
}

void DepreciationPage::recompute(DepreciationInput changed)
{
    if (m_setting || !recomputes(changed))
        return;
    // A figure that is no number derives nothing; the save names it.
    if (!numberIn(rzyz_edit))
        return;
    if (changed == DepreciationInput::ResidualRate && !numberIn(yjjczl_edit))
        return;
    if (changed == DepreciationInput::ResidualValue && !numberIn(yjjcz_edit))
        return;
    // The figures for the months rest on the monthly amount, which base() would read as 0 if it
    // were no number.
    if (changed == DepreciationInput::Months && !numberIn(yzje_edit))
        return;
    DepreciationBase b = base();
    Recompute(b, changed, m_setup.formats);
    showFigures(b, changed);
}

// A residual value or an accrued amount being typed is not written back: with two decimals, a
// typed "5" would turn into "5.00" under the operator's cursor.
void DepreciationPage::showFigures(const DepreciationBase &b, DepreciationInput changed)
{
    const DepreciationFormats &f = m_setup.formats;
    m_setting = true;
    if (changed != DepreciationInput::ResidualValue)
        setText(yjjcz_edit, fixed(b.cz, f.residual));
    setText(yjjczl_edit, fixed(b.czl, f.residualRateDecimals()));
    setText(nzjl_edit, fixed(b.nzjl, f.rate));
    setText(yzje_edit, fixed(b.Monthzje, f.amount));
    if (changed != DepreciationInput::Accrued)
        setText(ytzj_Edit, fixed(b.ljzj, f.amount));
    setText(jz_edit, fixed(b.jz, f.amount));
    m_setting = false;
}

void DepreciationPage::load(const std::optional<DepreciationBase> &stored)
{
    // Covers both branches: each spin box set below would otherwise start a recompute from a mix
    // of the former card's fields and the new ones.
    m_setting = true;
    // The book value and the net value are not touched for a card without a base; they keep what
    // they show.
    if (!stored) {
        zjff_combobox->setCurrentText(NoDepreciationMethod());
        yjsynf_spinedit->setValue(0);
        for (QLineEdit *e : {nzjl_edit, yjjczl_edit, ytzj_Edit, yzje_edit, yjjcz_edit, yjzgzl_edit, yjmygzl_Edit})
            e->setText(QStringLiteral("0"));
        ytyf_SpinEdit->setValue(0);
        gzldw_edit->clear();
        lastdate->clear();
        T_KSHS->setChecked(false);
    } else {
        const DepreciationBase &b = *stored;
        rzyz_edit->setText(NumberText(b.source));
        zjff_combobox->setCurrentText(b.mould);
        yjsynf_spinedit->setValue(b.zjns);
        nzjl_edit->setText(NumberText(b.nzjl));
        yjjczl_edit->setText(NumberText(b.czl));
        ytzj_Edit->setText(NumberText(b.ljzj));
        // From here on this name is a number of decimals and hides the parameter; the record is
        // reached through b.
        const int stored = m_setup.formats.stored;
        yzje_edit->setText(fixed(b.Monthzje, stored));
        yjjcz_edit->setText(fixed(b.cz, stored));
        jz_edit->setText(fixed(b.jz, stored));
        ytyf_SpinEdit->setValue(b.monthzj);
        yjzgzl_edit->setText(NumberText(b.zgzl));
        yjmygzl_Edit->setText(NumberText(b.mygzl));
        gzldw_edit->setText(b.gzldw);
        lastdate->setText(b.lastdate);
        // Only "T1" ticks the box; "F1", another text or no mark at all leaves it clear.
        T_KSHS->setChecked(b.T_KSHS.value_or(QString()) == QLatin1String("T1"));
    }
    m_setting = false;
    enableWorkload();
}

bool DepreciationPage::storesNothing() const
{
    return zjff_combobox->currentText() == NoDepreciationMethod();
}

DepreciationTexts DepreciationPage::texts() const
{
    return {rzyz_edit->text(), yjjczl_edit->text(), yjjcz_edit->text(), ytzj_Edit->text(),  nzjl_edit->text(),
            yzje_edit->text(), yjzgzl_edit->text(), yjmygzl_Edit->text(), lastDateText()};
}

QString DepreciationPage::lastDateText() const
{
    // a mask without a digit typed is no date
    const QString date = lastdate->text();
    return date.contains(QRegularExpression(QStringLiteral("\\d"))) ? date : QString();
}

// A field that is no number enters the base as 0, so whether the typing was valid can only be told
// from texts().
DepreciationBase DepreciationPage::base() const
{
    DepreciationBase b;
    b.source = numberOr0(rzyz_edit);
    b.mould = zjff_combobox->currentText();
    b.zjns = yjsynf_spinedit->value();
    b.nzjl = numberOr0(nzjl_edit);
    b.ljzj = numberOr0(ytzj_Edit);
    b.czl = numberOr0(yjjczl_edit);
    b.monthzj = ytyf_SpinEdit->value();
    b.Monthzje = numberOr0(yzje_edit);
    // Bqyjzj has no field on the page and takes the monthly amount.
    b.Bqyjzj = b.Monthzje;
    b.cz = numberOr0(yjjcz_edit);
    b.jz = numberOr0(jz_edit);
    b.addtype = zjfs_combobox->currentText();
    b.zgzl = numberOr0(yjzgzl_edit);
    b.mygzl = numberOr0(yjmygzl_Edit);
    b.gzldw = gzldw_edit->text();
    b.lastdate = lastDateText();
    if (m_setup.departmentAccounting)
        b.T_KSHS = T_KSHS->isChecked() ? QStringLiteral("T1") : QStringLiteral("F1");
    return b;
}

// Column names match without regard to case, so "Monthzje" finds yzje_edit. A column not in the
// table gives a null pointer, which the caller has to expect.
QWidget *DepreciationPage::fieldFor(const QString &column) const
{
    const QHash<QString, QWidget *> fields{
        {QStringLiteral("source"), rzyz_edit}, {QStringLiteral("czl"), yjjczl_edit},
        {QStringLiteral("cz"), yjjcz_edit},    {QStringLiteral("ljzj"), ytzj_Edit},
        {QStringLiteral("nzjl"), nzjl_edit},   {QStringLiteral("monthzje"), yzje_edit},
        {QStringLiteral("zgzl"), yjzgzl_edit}, {QStringLiteral("mygzl"), yjmygzl_Edit},
        {QStringLiteral("lastdate"), lastdate},
    };
    return fields.value(column.toLower());
}

// Takes the texts as displayed and not base(), so the header carries the decimals on screen and an
// unreadable figure does not become 0.
DepreciationCardHeader DepreciationPage::cardHeader(const QString &title, const QString &number, const QString &name,
                                                    const QString &operatorName) const
{
    DepreciationCardHeader h;
    h.kind = m_setup.kind;
    h.title = title;
    h.number = number;
    h.name = name;
    h.method = zjff_combobox->currentText();
    h.bookValue = rzyz_edit->text();
    h.years = QString::number(yjsynf_spinedit->value());
    h.annualRate = nzjl_edit->text();
    h.residualRate = yjjczl_edit->text();
    h.residualValue = yjjcz_edit->text();
    h.netValue = jz_edit->text();
    h.monthlyAmount = yzje_edit->text();
    h.monthsAccrued = QString::number(ytyf_SpinEdit->value());
    h.operatorName = operatorName;
    h.printDate = QDate::currentDate();
    return h;
}

}  // namespace quorin::assets

#include "moc_DepreciationPage.cpp"
