/*
 * Builds a scrollable form whose inputs are reached by name rather than by member variables. The
 * constructor creates each input and hands it to addField(), which records it and forwards its
 * text changes as one signal. Afterwards text() and setText() hide the differences between the
 * kinds of input, and the functions for the whole sheet are loops over those two. The variant
 * decides the names of the code boxes, so the constructor and codeBoxes() must agree on them.
 */
#include "rights/forms/AnnualCheckSheet.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "rights/logic/AnnualCheckRecords.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"

using namespace Qt::StringLiterals;

namespace quorin::rights {

namespace {

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A block's caption down the side of its rows, one group of characters a line.
QLabel *SideCaption(const QString &text, QWidget *parent)
{
    auto *label = Caption(text, parent);
    label->setFrameShape(QFrame::Box);
    return label;
}

}  // namespace

AnnualCheckSheet::AnnualCheckSheet(Variant variant, QWidget *parent) : QScrollArea(parent), m_variant(variant)
{
    setObjectName(u"AnnualCheckSheet"_s);
    // Lets the panel grow with the window; otherwise it would keep its own size and the stretch
    // given to the opinions below would have nothing to share out.
    setWidgetResizable(true);
    auto *panel = new QWidget(this);
    panel->setObjectName(u"SheetPanel"_s);
    auto *page = new QVBoxLayout(panel);

    auto line = [this, panel](const QString &name) {
        auto *edit = new QLineEdit(panel);
        addField(name, edit);
        return edit;
    };
    auto date = [this, panel](const QString &name, const QString &caption) {
        auto *input = new ui::DateInput(panel);
        input->setCaption(caption);
        addField(name, input);
        return input;
    };
    auto memo = [this, panel](const QString &name) {
        auto *edit = new QPlainTextEdit(panel);
        edit->setTabChangesFocus(true);
        edit->setMinimumHeight(60);
        addField(name, edit);
        return edit;
    };

    page->addWidget(ui::HeadingLabel(u" 年 度 检 查"_s, panel, 18));
    if (variant == Variant::AnnualCheck) {
        auto *yearRow = new QHBoxLayout;
        yearRow->addStretch();
        QLineEdit *year = line(u"Edit10"_s);
        year->setMaximumWidth(70);
        yearRow->addWidget(year);
        yearRow->addWidget(new QLabel(u"年"_s, panel));
        yearRow->addStretch();
        page->addLayout(yearRow);
    }

    // The particulars: four lines of caption and field pairs.
    auto *particulars = new QGridLayout;
    // The grid is six columns wide, three pairs of caption and field. A span of 3 lets a field
    // cover columns 1 to 3, so the next pair in that row starts at 4.
    auto pair = [&](int row, int column, const QString &caption, QWidget *field, int span = 1) {
        particulars->addWidget(new QLabel(caption, panel), row, column);
        particulars->addWidget(field, row, column + 1, 1, span);
    };
    pair(0, 0, u"单位名称"_s, line(u"e1"_s), 3);
    pair(0, 4, u"单位法定\n代表人"_s, line(u"d1"_s));
    pair(1, 0, u"地    点"_s, line(u"e2"_s), 3);
    pair(1, 4, variant == Variant::Registration ? u"编   码"_s : u"邮    编"_s, line(u"d2"_s));
    pair(2, 0, u"开户银行"_s, line(u"e3"_s));
    pair(2, 2, u"帐    号"_s, line(u"t1"_s));
    pair(2, 4, u"单位性质"_s, line(u"d3"_s));
    pair(3, 0, u"成立日期"_s, date(u"e4"_s, u"成立日期"_s));
    pair(3, 2, u"编制人数"_s, line(u"t2"_s));
    pair(3, 4, u"主管部门"_s, line(u"d4"_s));
    page->addLayout(particulars);

    // The organisation code: nine one-character boxes, the ninth after a dash.
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(new QLabel(u"单位组织机构统一代码（质量技术局核发）"_s, panel));
    // The registration sheet already uses Edit1 for another field, hence the other prefix. The
    // dash before box 9 is a plain label, so it is not part of what code() returns.
    const QString codePrefix = variant == Variant::Registration ? u"BM_"_s : u"Edit"_s;
    for (int box = 1; box <= 9; ++box) {
        if (box == 9)
            codeRow->addWidget(new QLabel(u"-"_s, panel));
        QLineEdit *edit = line(codePrefix + QString::number(box));
        edit->setMaxLength(1);
        edit->setFixedWidth(26);
        edit->setAlignment(Qt::AlignCenter);
        codeRow->addWidget(edit);
    }
    codeRow->addStretch();
    // The field is in no layout and would otherwise appear in the panel's corner. It is still
    // registered, so texts() and clear() include it.
    if (variant == Variant::Registration)
        line(u"Edit1"_s)->hide();   // the unit code of the registration row
    page->addLayout(codeRow);

    auto *amounts = new QLabel(u"金额：万元"_s, panel);
    amounts->setAlignment(Qt::AlignRight);
    page->addWidget(amounts);

    // The thirteen items: side caption, item caption and the three columns.
    auto *table = new QGridLayout;
    table->addWidget(Caption(u"项    目"_s, panel), 0, 0, 1, 3);
    table->addWidget(Caption(u"单位申报"_s, panel), 0, 3);
    table->addWidget(Caption(u"主管部门核实"_s, panel), 0, 4);
    table->addWidget(Caption(u"国有资产主管部门审定"_s, panel), 0, 5);
    const QList<AnnualCheckItem> &items = AnnualCheckItems();
    // Grid row 0 is the heading, so item n sits in row n + 1. Items 0 to 3 have captions across
    // all three caption columns, items 4 to 9 leave column 0 free, and later ones leave columns 0
    // and 1 free. The side captions fill those gaps with fixed rows: 5 to 9, 10 to 13, and 11 to
    // 13 for the inner one. Adding or moving an item means changing these numbers together.
    for (int item = 0; item < int(items.size()); ++item) {
        const AnnualCheckItem &row = items[item];
        const int gridRow = item + 1;
        auto *caption = new QLabel(row.sheetCaption, panel);
        caption->setTextFormat(Qt::RichText);
        if (item < 4)
            table->addWidget(caption, gridRow, 0, 1, 3);
        else if (item < 10)
            table->addWidget(caption, gridRow, 1, 1, 2);
        else
            table->addWidget(caption, gridRow, 2);
        for (int column = 0; column < 3; ++column) {
            QLineEdit *edit = line(row.fields[column]);
            edit->setAlignment(Qt::AlignRight);
            table->addWidget(edit, gridRow, 3 + column);
        }
    }
    table->addWidget(SideCaption(u"主要\n财产\n情况"_s, panel), 5, 0, 5, 1);
    table->addWidget(SideCaption(u"经营\n性资\n产情\n况"_s, panel), 10, 0, 4, 1);
    table->addWidget(SideCaption(u"其\n中"_s, panel), 11, 1, 3, 1);
    table->setColumnStretch(3, 1);
    table->setColumnStretch(4, 1);
    table->setColumnStretch(5, 1);
    page->addLayout(table);

    // The two opinions side by side, each with its officers and date.
    auto *opinions = new QGridLayout;
    // Each opinion takes two grid columns, starting at 0 and 2. All fields of the first are
    // created before those of the second, and fieldNames() keeps that order.
    auto opinion = [&](int column, const QString &caption, const QString &text, const QString &officer,
                       const QString &head, const QString &day) {
        opinions->addWidget(new QLabel(caption, panel), 0, column, 1, 2);
        opinions->addWidget(memo(text), 1, column, 1, 2);
        opinions->addWidget(new QLabel(u"经办人："_s, panel), 2, column);
        opinions->addWidget(line(officer), 2, column + 1);
        opinions->addWidget(new QLabel(u"负责人："_s, panel), 3, column);
        opinions->addWidget(line(head), 3, column + 1);
        opinions->addWidget(new QLabel(u"日期"_s, panel), 4, column);
        opinions->addWidget(date(day, caption + u"日期"_s), 4, column + 1);
    };
    opinion(0, u"主管部门审查意见"_s, u"e18"_s, u"e19"_s, u"e20"_s, u"e21"_s);
    opinion(2, u"国有资产主管部门审定意见"_s, u"t16"_s, u"t17"_s, u"t18"_s, u"t19"_s);
    // a taller window gives its extra height to the two opinions, the note staying at the bottom
    opinions->setRowStretch(1, 1);
    page->addLayout(opinions, 1);

    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(u"备注"_s, panel));
    noteRow->addWidget(line(u"e22"_s));
    page->addLayout(noteRow);

    // The panel gets its layout before it is handed over, as QScrollArea requires; the scroll area
    // then owns it and the fields inside.
    setWidget(panel);
}

// Names must be unique: a repeated one would replace the earlier widget in m_fields but stand
// twice in m_names.
void AnnualCheckSheet::addField(const QString &name, QWidget *field)
{
    field->setObjectName(name);
    m_fields.insert(name, field);
    m_names << name;
    // Changes made through setText() are forwarded too, so a slot that writes back to the sheet
    // can be entered again. The line edit branch reads through text(), so the signal carries the
    // same form of the value that a caller would read.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, name, memo] { emit fieldTextChanged(name, memo->toPlainText()); });
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        connect(edit, &QLineEdit::textChanged, this, [this, name] { emit fieldTextChanged(name, text(name)); });
}

QList<QLineEdit *> AnnualCheckSheet::codeBoxes() const
{
    // The cast below is unchecked and relies on the constructor having made line edits under
    // exactly these names; callers use the pointers without a null test.
    const QString prefix = m_variant == Variant::Registration ? u"BM_"_s : u"Edit"_s;
    QList<QLineEdit *> boxes;
    for (int box = 1; box <= 9; ++box)
        boxes << static_cast<QLineEdit *>(field(prefix + QString::number(box)));
    return boxes;
}

// Gaps close up: boxes holding "1", nothing and "3" give "13", which setCode() would put into the
// first two boxes.
QString AnnualCheckSheet::code() const
{
    QString joined;
    for (const QLineEdit *box : codeBoxes())
        joined += box->text();
    return joined;
}

void AnnualCheckSheet::setCode(const QString &code)
{
    const QList<QLineEdit *> boxes = codeBoxes();
    // A five-character code fills boxes 0 to 4 and empties 5 to 8; characters after the ninth are
    // dropped.
    for (int box = 0; box < boxes.size(); ++box)
        boxes[box]->setText(box < code.size() ? code.mid(box, 1) : QString());
}

QString AnnualCheckSheet::text(const QString &name) const
{
    QWidget *widget = field(name);
    if (auto *input = qobject_cast<ui::DateInput *>(widget))
        return input->dateText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->toPlainText();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    return {};
}

// Tests the kinds of input in the same order as text(), so a value read from a field goes back by
// the same route.
void AnnualCheckSheet::setText(const QString &name, const QString &text)
{
    QWidget *widget = field(name);
    if (auto *input = qobject_cast<ui::DateInput *>(widget))
        input->setDateText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        memo->setPlainText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
}

QMap<QString, QString> AnnualCheckSheet::texts() const
{
    QMap<QString, QString> all;
    for (const QString &name : m_names)
        all.insert(name, text(name));
    return all;
}

void AnnualCheckSheet::setTexts(const QMap<QString, QString> &texts)
{
    // The map is sorted by name, so fields are set, and their signals sent, in that order and not
    // the sheet's: "e10" comes before "e2".
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        setText(it.key(), it.value());
}

// Disabled and hidden fields are emptied as well, and fields that held text report the change.
void AnnualCheckSheet::clear()
{
    for (const QString &name : m_names)
        setText(name, QString());
}

void AnnualCheckSheet::setFieldsEnabled(const QStringList &names, bool enabled)
{
    for (const QString &name : names)
        if (QWidget *widget = field(name))
            widget->setEnabled(enabled);
}

}  // namespace quorin::rights

#include "moc_AnnualCheckSheet.cpp"
