/*
 * Opens a chosen data source with a typed login and exports its data to text files. The connection
 * test must come first: it leaves the open database in m_source, and the export works on that
 * connection instead of opening its own. The export button follows m_source, enabled while a
 * tested connection is held and disabled otherwise.
 */
#include "financeexchange/forms/Tfrm_jq_client.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "financeexchange/logic/JiuqiExport.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Widgets.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

Tfrm_jq_client::Tfrm_jq_client(const ui::FormContext &context, QWidget *parent) : Form(context, parent)
{
    setObjectName(u"frm_jq_client"_s);
    // the title names what the window makes and for whom, not the receiving vendor's program
    setWindowTitle(u"财政部数据导出程序"_s);
    auto *outer = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    cbAliasName = named(new QComboBox(this), u"cbAliasName"_s);
    // Editable, so a name outside the listed sources can be typed; the test receives the text
    // together with the list.
    cbAliasName->setEditable(true);
    cbAliasName->setMinimumWidth(240);
    ed_sa = ui::NamedLineEdit("ed_sa", this);
    Edit2 = ui::NamedLineEdit("Edit2", this);
    Edit2->setEchoMode(QLineEdit::Password);
    fields->addRow(named(new QLabel(u"数据库名："_s, this), u"Label1"_s), cbAliasName);
    fields->addRow(named(new QLabel(u"用  户  名："_s, this), u"Label2"_s), ed_sa);
    fields->addRow(named(new QLabel(u"密        码："_s, this), u"Label3"_s), Edit2);
    outer->addLayout(fields);
    bindField(u"cbAliasName"_s, cbAliasName);

    auto *buttons = new QHBoxLayout;
    Button2 = ui::CommandButton(u"Button2"_s, u"测试连接"_s, this);
    Button1 = ui::CommandButton(u"Button1"_s, u"执行导出"_s, this);
    Button1->setEnabled(false);
    // a way out for the clerk beside the two commands
    auto *close = ui::CommandButton(u"Button3"_s, u"退  出"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    outer->addLayout(buttons);
    ProgressBar1 = ui::NamedPercentBar(u"ProgressBar1"_s, this);
    Label4 = named(new QLabel(this), u"Label4"_s);
    outer->addWidget(ProgressBar1);
    outer->addWidget(Label4);
    outer->addStretch(1);

    connect(Button2, &QPushButton::clicked, this, &Tfrm_jq_client::testConnection);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_jq_client::exportFiles);

    // the workstation's data sources, the program's database and login preset
    m_choices = JiuqiSourceChoices();
    for (const JiuqiSourceChoice &choice : std::as_const(m_choices))
        cbAliasName->addItem(choice.name);
    // On an editable box this sets the text itself, so the preset name appears even when it is not
    // among the sources.
    cbAliasName->setCurrentText(session().DBName);
    ed_sa->setText(session().DBUser);
}

Tfrm_jq_client::~Tfrm_jq_client()
{
    if (m_source)
        m_source->close();
}

void Tfrm_jq_client::testConnection()
{
    // The old connection is closed and forgotten before the new attempt. If opening throws, the
    // assignment is skipped, m_source stays empty and the export stays disabled.
    if (m_source)
        m_source->close();
    m_source.reset();
    Button1->setEnabled(false);
    run([&] {
        m_source = OpenJiuqiSource(m_choices, cbAliasName->currentText(), ed_sa->text(), Edit2->text());
    });
    Button1->setEnabled(m_source.has_value());
}

void Tfrm_jq_client::exportFiles()
{
    if (!m_source)
        return;
    // The path comes from a save dialog with its overwrite question switched off, and is handed to
    // the export unchanged.
    const QString folder = ui::AskSaveFileName(this, {.kind = u"久其数据"_s, .title = u"保存"_s,
                                                      .filters = u"*.txt (*.txt)"_s, .confirmOverwrite = false});
    if (folder.isEmpty())
        return;
    JiuqiExportRequest request;
    request.folder = folder;
    request.clock = [] { return QDateTime::currentDateTime(); };
    request.progress = [this](int position, int maximum, const QString &text) {
        // A bar whose minimum and maximum are both 0 shows a busy animation, so the maximum is at
        // least 1. The position is capped because the bar ignores values outside its range:
        // position 7 of 5 is shown as 5, position 3 of 0 as 1 of 1.
        ProgressBar1->setMaximum(qMax(maximum, 1));
        ProgressBar1->setValue(qMin(position, qMax(maximum, 1)));
        Label4->setText(text);
        // Lets the bar and label repaint during the export while clicks and keys wait until it is
        // over.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const UnitScope scope = unitScopeOfVisibleUnits();
    JiuqiExportResult result;
    // The catalogue comes from the program's own database and the exported data from m_source.
    // Loading it inside run puts a failed load under the same handling as a failed export.
    const bool done = run([&] { result = ExportJiuqi(*m_source, LoadCatalogue(db()), scope, request); });
    if (done)
        inform(ui::SavedFileText(folder));
}

}  // namespace quorin::financeexchange

#include "moc_Tfrm_jq_client.cpp"
