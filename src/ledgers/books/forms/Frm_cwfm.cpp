/*
 * Edits the opening sheet of an account book, one line edit for each stored field. The map boxes,
 * keyed by field name, ties the parts together: build() creates the edits from
 * OpeningSheetFields() and places them by name, while loading and saving walk the whole map
 * without knowing the layout. Saving ends with a fresh load, and printing makes its page from the
 * database.
 */
#include "ledgers/books/forms/Frm_cwfm.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ledgers/books/logic/OpeningSheet.h"
#include "ui/forms/Widgets.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

TFrm_cwfm::TFrm_cwfm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"TFrm_cwfm"_s);
    setWindowTitle(u"帐簿启用表"_s);
    build();
    // Needs the boxes from build(). Its result is not used: if the load fails the window still
    // opens, with empty boxes.
    loadSheet();
}

void TFrm_cwfm::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(u"帐  簿  启  用 表"_s, this);
    QFont font = title->font();
    font.setBold(true);
    font.setUnderline(true);
    font.setPointSize(font.pointSize() + 6);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);

    // The boxes are created before any layout, and the code below fetches them by name. Each name
    // used there must be in OpeningSheetFields(), since a missing one comes back as a null
    // pointer.
    for (const QString &f : OpeningSheetFields()) {
        QLineEdit *box = ui::NamedLineEdit(f.toLatin1().constData(), this);
        boxes.insert(f, box);
    }
    // Fixes the width and returns the same box, so it can be used directly inside the lists for
    // line().
    auto narrow = [this](const QString &f, int width = 60) {
        boxes.value(f)->setFixedWidth(width);
        return boxes.value(f);
    };
    auto *info = new QGridLayout;
    // Builds one caption row from pairs of a box and the word after it. A null widget gives a word
    // alone and an empty word gives a box alone: row 3 is the word "本册共计", then the box zby
    // followed by "页".
    auto line = [&](int row, const QString &caption, const QList<std::pair<QWidget *, QString>> &parts) {
        info->addWidget(new QLabel(caption, this), row, 0);
        auto *h = new QHBoxLayout;
        for (const auto &[widget, word] : parts) {
            if (widget)
                h->addWidget(widget);
            if (!word.isEmpty())
                h->addWidget(new QLabel(word, this));
        }
        h->addStretch(1);
        info->addLayout(h, row, 1);
    };
    line(0, u"单 位 名 称"_s, {{boxes.value(u"dwmc"_s), {}}});
    line(1, u"帐 簿 名 称"_s, {{boxes.value(u"zbmc"_s), {}}});
    line(2, u"帐 簿 编 号"_s,
         {{narrow(u"zbz"_s), u"字 第"_s}, {narrow(u"zbh"_s), u"号 第"_s}, {narrow(u"zbc"_s), u"册 共"_s}, {narrow(u"zbzc"_s), u"册"_s}});
    line(3, u"帐 簿 页 数"_s, {{nullptr, u"本册共计"_s}, {narrow(u"zby"_s), u"页"_s}});
    line(4, u"启 用 日 期"_s, {{narrow(u"zbqyn"_s), u"年"_s}, {narrow(u"zbqyy"_s), u"月"_s}, {narrow(u"zbqyr"_s), u"日"_s}});
    boxes.value(u"dwmc"_s)->setMinimumWidth(360);
    boxes.value(u"zbmc"_s)->setMinimumWidth(360);
    auto *seal = new QLabel(u"单 位 公 章"_s, this);
    seal->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    seal->setFrameShape(QFrame::Box);
    seal->setMinimumWidth(160);
    // Column 2 beside the captioned lines, spanning all five rows 0 to 4.
    info->addWidget(seal, 0, 2, 5, 1);
    info->setColumnStretch(1, 1);
    outer->addLayout(info);

    // the staff table: heads over three rows of boxes
    auto *staff = new QGridLayout;
    const QStringList heads{u"经   管   人   员"_s, u"接 管"_s, u"移 交"_s, u"会计负责人"_s, u"备    注"_s};
    // The first four heads span 2, 3, 3 and 2 columns, which makes the ten columns 0 to 9 that the
    // sub-heads fill; the remarks head takes column 10 and both heading rows.
    staff->addWidget(new QLabel(heads[0], this), 0, 0, 1, 2, Qt::AlignCenter);
    staff->addWidget(new QLabel(heads[1], this), 0, 2, 1, 3, Qt::AlignCenter);
    staff->addWidget(new QLabel(heads[2], this), 0, 5, 1, 3, Qt::AlignCenter);
    staff->addWidget(new QLabel(heads[3], this), 0, 8, 1, 2, Qt::AlignCenter);
    staff->addWidget(new QLabel(heads[4], this), 0, 10, 2, 1, Qt::AlignCenter);
    const QStringList sub{u"姓         名"_s, u"盖   章"_s, u"年"_s, u"月"_s, u"日"_s, u"年"_s, u"月"_s, u"日"_s, u"姓 名"_s, u"盖   章"_s};
    for (int c = 0; c < sub.size(); ++c)
        staff->addWidget(new QLabel(sub.at(c), this), 1, c, Qt::AlignCenter);
    for (int r = 1; r <= 3; ++r) {
        const QString n = QString::number(r);
        // The position in the list is the grid column, and the row number completes the field
        // name: r = 1 gives jgz1 in column 0, jgn1 in column 2 and memo1 in column 10. The empty
        // entries keep columns 1 and 9 free.
        const QStringList cells{u"jgz"_s + n, {}, u"jgn"_s + n, u"jgy"_s + n, u"jgr"_s + n, u"yjn"_s + n,
                                u"yjy"_s + n, u"yjr"_s + n, u"kjfzr"_s + n, {}, u"memo"_s + n};
        for (int c = 0; c < cells.size(); ++c) {
            if (cells.at(c).isEmpty())
                continue;   // the seal cells are left for stamping
            QLineEdit *box = boxes.value(cells.at(c));
            // Columns 2 to 7 hold the year, month and day of the two dates.
            if (c >= 2 && c <= 7)
                box->setFixedWidth(50);
            // Rows 0 and 1 are the headings, so r = 1 lands in row 2.
            staff->addWidget(box, 1 + r, c);
        }
    }
    staff->setColumnStretch(10, 1);
    outer->addLayout(staff);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"保存(&S)"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"打印(&P)"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"退出(&X)"_s, this);
    buttons->addStretch(1);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    outer->addStretch(1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrm_cwfm::saveSheet);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrm_cwfm::printSheet);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
}

bool TFrm_cwfm::loadSheet()
{
    StoredOpeningSheet loaded;
    // On failure the boxes keep what they show.
    if (!run([&] { loaded = LoadOpeningSheet(db(), unitScope()); }))
        return false;
    // Each box is overwritten, and one whose field has no value in the loaded sheet is cleared.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        it.value()->setText(loaded.sheet.value(it.key()));
    return true;
}

bool TFrm_cwfm::saveSheet()
{
    OpeningSheet sheet;
    // Takes the text of each box as typed, empty ones included, with no check of numbers or dates.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        sheet.insert(it.key(), it.value()->text());
    if (!run([&] { SaveOpeningSheet(db(), unitScope(), sheet); }))
        return false;
    inform(u"完成数据保存!"_s);
    // Reloads so the boxes show what is now stored. The result is that of the reload, so false can
    // also mean that the save succeeded and only the reading back failed.
    return loadSheet();
}

bool TFrm_cwfm::printSheet()
{
    report::LaidOutDocument document;
    // The page is made from the stored sheet and not from the boxes, so edits appear on it only
    // once they have been saved.
    if (!run([&] { document = OpeningSheetDocument(db(), unitScope()); }))
        return false;
    preview(document, true);
    return true;
}

}  // namespace quorin::ledgers

#include "moc_Frm_cwfm.cpp"
