/*
 * Keeps a card's picture list and its preview in step with the database. setCard stores the key
 * and reload fills the list; the ids kept in the name column are what viewing, deleting and the
 * preview then work from. The commands run their database and file calls through runPictureCall,
 * which turns failures into prompts, and adding and deleting end in reload. Listing and previewing
 * follow selection and card changes, so they swallow the failures they catch instead of prompting.
 */
#include "assets/common/forms/StoredPicturesPanel.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "assets/common/forms/PictureViewer.h"
#include "assets/common/logic/StoredPictures.h"
#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/Widgets.h"

namespace quorin::assets {

StoredPicturesPanel::StoredPicturesPanel(const ui::FormContext &context, const QString &classify, QWidget *parent)
    : QWidget(parent), m_context(context), m_classify(classify)
{
    setObjectName(QStringLiteral("Pan_image"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Caption = new QLabel(classify + QStringLiteral("照片列表"), this);
    Caption->setObjectName(QStringLiteral("Caption"));
    ui::DragWithHandle(this, Caption);   // the caption drags the panel about its owner
    top->addWidget(Caption, 1);
    SpeedButton8 = ui::CommandButton(QStringLiteral("SpeedButton8"), QStringLiteral("X"), this);
    top->addWidget(SpeedButton8);
    layout->addLayout(top);

    Grid_tp = new QTableWidget(0, 2, this);
    Grid_tp->setObjectName(QStringLiteral("Grid_tp"));
    Grid_tp->setHorizontalHeaderLabels({QStringLiteral("图片名称"), QStringLiteral("大小")});
    Grid_tp->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid_tp->verticalHeader()->hide();
    Grid_tp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_tp->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_tp->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(Grid_tp, 1);

    auto *buttons = new QHBoxLayout;
    Button13 = ui::CommandButton(QStringLiteral("Button13"), QStringLiteral("查  看"), this);
    Button11 = ui::CommandButton(QStringLiteral("Button11"), QStringLiteral("新 增"), this);
    Button12 = ui::CommandButton(QStringLiteral("Button12"), QStringLiteral("删  除"), this);
    for (QPushButton *b : {Button13, Button11, Button12})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(classify + QStringLiteral("照片"), this));
    Ima_picture = new QLabel(this);
    Ima_picture->setObjectName(QStringLiteral("Ima_picture"));
    Ima_picture->setMinimumSize(200, 150);
    Ima_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(Ima_picture, 1);

    // Hiding keeps the card and the list, so the panel can be shown again without another setCard.
    connect(SpeedButton8, &QPushButton::clicked, this, &QWidget::hide);
    connect(Button11, &QPushButton::clicked, this, &StoredPicturesPanel::addPicture);
    connect(Button13, &QPushButton::clicked, this, &StoredPicturesPanel::viewPicture);
    connect(Button12, &QPushButton::clicked, this, &StoredPicturesPanel::deletePicture);
    // Selections made in code arrive here too, except while reload blocks the grid's signals.
    connect(Grid_tp, &QTableWidget::itemSelectionChanged, this, &StoredPicturesPanel::showChosenPicture);
}

const db::Database &StoredPicturesPanel::database() const
{
    return m_context.data->main();
}

void StoredPicturesPanel::setCard(const QString &code, const QString &name)
{
    // The code decides which pictures are listed; the name is only passed on when a picture is
    // added. Both must be set before reload, which queries by the code.
    m_code = code;
    m_name = name;
    reload();
}

void StoredPicturesPanel::reload()
{
    // Taken before the rows are cleared, because the id lives in the grid's own items.
    const int chosen = currentPictureId();
    QList<StoredPictureEntry> pictures;
    try {
        pictures = StoredPictures(database(), m_context.session->unitScope(), m_classify, m_code);
    } catch (const db::DbError &) {
        // the list follows the card being typed; a failure leaves it empty until the next change
    }
    // Without the block, clearing and selecting rows would trigger showChosenPicture, and with it
    // a database read, while the list is still being rebuilt.
    const QSignalBlocker blocker(Grid_tp);
    Grid_tp->setRowCount(0);
    // The first row is the fallback when the earlier choice is no longer listed. With ids 4, 7 and
    // 9 and 7 chosen, row 1 is selected; once 7 is gone, row 0 is. An empty list gives -1 and
    // selects nothing.
    int chosenRow = pictures.isEmpty() ? -1 : 0;
    for (const StoredPictureEntry &p : pictures) {
        const int row = Grid_tp->rowCount();
        Grid_tp->insertRow(row);
        auto *name = new QTableWidgetItem(p.tpname);
        name->setData(Qt::UserRole, p.id);
        name->setToolTip(p.tpcaption);
        Grid_tp->setItem(row, 0, name);
        Grid_tp->setItem(row, 1, new QTableWidgetItem(p.tpsize));
        if (p.id == chosen)
            chosenRow = row;
    }
    if (chosenRow >= 0)
        Grid_tp->selectRow(chosenRow);
    // Called directly because blocked signals are not delivered later; with an empty list this
    // clears the preview.
    showChosenPicture();
}

int StoredPicturesPanel::currentPictureId() const
{
    // A selected row yields an item for each of its two columns, and only the name item carries
    // the id. Since 0 stands for no choice, a stored picture needs an id other than 0.
    const QList<QTableWidgetItem *> chosen = Grid_tp->selectedItems();
    for (const QTableWidgetItem *item : chosen) {
        if (item->column() == 0)
            return item->data(Qt::UserRole).toInt();
    }
    return 0;
}

// Only Refusal and db::DbError are handled; another exception passes through to the caller.
// Results come back through variables the call captures by reference, which are meaningful only
// after true.
bool StoredPicturesPanel::runPictureCall(const std::function<void()> &call)
{
    try {
        // Lives inside the try block, so it is destroyed before a handler opens its prompt.
        ui::BusyCursor busy;
        call();
        return true;
    } catch (const Refusal &e) {
        if (m_context.prompts.inform)
            m_context.prompts.inform(this, e.message());
    } catch (const db::DbError &e) {
        if (m_context.prompts.error)
            m_context.prompts.error(this, e.message());
    }
    return false;
}

bool StoredPicturesPanel::addPicture()
{
    const QString file = ui::AskOpenFileName(this, {ui::FileKind::Picture, QStringLiteral("选择图片")});
    if (file.isEmpty())
        return false;
    // the size is checked before the operator names the picture
    if (!runPictureCall([&] { CheckStoredPictureFile(file); }))
        return false;
    QString pictureName;
    // A context without an askText prompt counts as a cancelled question, and nothing is stored.
    if (!m_context.prompts.askText
        || !m_context.prompts.askText(this, QStringLiteral("提  示！"), QStringLiteral("请输入图片名称："), pictureName))
        return false;
    int id = 0;
    const bool added = runPictureCall([&] {
        id = AddStoredPicture(database(), m_context.session->unitScope(), {m_classify, m_code, m_name, file, pictureName});
    });
    if (!added)
        return false;
    reload();
    // reload keeps the earlier choice, so the new picture is found by its id and selected here.
    // Signals flow again by now, so a changed selection refreshes the preview; a card's first
    // picture is already selected as row 0 and shown.
    for (int row = 0; row < Grid_tp->rowCount(); ++row) {
        if (Grid_tp->item(row, 0)->data(Qt::UserRole).toInt() == id)
            Grid_tp->selectRow(row);
    }
    return true;
}

bool StoredPicturesPanel::viewPicture()
{
    const int id = currentPictureId();
    if (id == 0)
        return false;
    StoredPictureFile picture;
    if (!runPictureCall([&] { picture = ReadStoredPicture(database(), m_context.session->unitScope(), id); }))
        return false;
    if (!picture.found) {
        reload();   // deleted meanwhile
        return false;
    }
    // A record can exist without image data. The preview just stays blank then, while this command
    // says so.
    if (!picture.hasImage) {
        if (m_context.prompts.inform)
            m_context.prompts.inform(this, QStringLiteral("无图片"));
        return false;
    }
    // a fresh folder of its own under the temporary folder, removed when the viewer closes
    auto folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("quorin-picture-XXXXXX")));
    if (!folder->isValid()) {
        if (m_context.prompts.error)
            m_context.prompts.error(this, QStringLiteral("无法创建临时文件夹：") + folder->errorString());
        return false;
    }
    QString file;
    if (!runPictureCall([&] { file = WriteStoredPictureFile(picture, folder->path()); }))
        return false;
    // Without a current cell the row is -1 and item returns null, so the stored caption becomes
    // the title.
    const QString title = Grid_tp->item(Grid_tp->currentRow(), 0) ? Grid_tp->item(Grid_tp->currentRow(), 0)->text()
                                                                  : picture.tpcaption;
    // Until this move the local pointer owns the folder, so a failed write above removes it on
    // return. Afterwards the file must last as long as the viewer, which is why the folder goes
    // along with it.
    auto *viewer = new PictureViewer(file, title, std::move(folder), this);
    // Without this a closed viewer would live on as a child of the panel, and its folder with it.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    return true;
}

bool StoredPicturesPanel::deletePicture()
{
    const int id = currentPictureId();
    if (id == 0)
        return false;
    bool deleted = false;
    if (!runPictureCall([&] { deleted = DeleteStoredPicture(database(), m_context.session->unitScope(), id); }))
        return false;
    // Done whatever the delete reported, so that the list matches what is stored. The deleted id
    // is not found again, and the first remaining row becomes the chosen one.
    reload();
    return deleted;
}

void StoredPicturesPanel::showChosenPicture()
{
    // Cleared first, so that no choice, a missing image or a failed read leaves a blank preview
    // and not the previous card's picture.
    Ima_picture->clear();
    const int id = currentPictureId();
    if (id == 0)
        return;
    try {
        const StoredPictureFile picture = ReadStoredPicture(database(), m_context.session->unitScope(), id);
        // The image is fitted inside the label with its proportions kept: one decoded at 400 by
        // 200 becomes 200 by 100 in a label of 200 by 150.
        if (picture.hasImage)
            Ima_picture->setPixmap(QPixmap::fromImage(DecodeStoredPicture(picture.bytes, Ima_picture->size()))
                                       .scaled(Ima_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const Refusal &) {
        // a damaged picture shows nothing here; "查  看" tells why
    } catch (const db::DbError &) {
    }
}

}  // namespace quorin::assets

#include "moc_StoredPicturesPanel.cpp"
