/*
 * Shows fixed setup instructions in a read-only memo and ends them with one line looked up when
 * the form is made. That line is the report database's name from the package's system database, or
 * a hint to finish the first step when no name is found.
 */
#include "dalvent/forms/Tfrm_help.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/db/Database.h"
#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/PackageConfig.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// The report package's database as the system database names it; empty when it cannot be read.
QString ReportDatabaseName(const DalventData &data)
{
    // system() can be null, and the call below dereferences it, so this test has to come first.
    if (!data.system())
        return {};
    try {
        // Index 0 asks for the report row, the same index Tfrm_pzsj uses to fill its report boxes;
        // the card row there is index 1.
        const std::optional<SystemRow> row = ActiveSystemRow(*data.system(), 0);
        return row ? row->serverSource : QString();
    } catch (const db::DbError &) {
        return {};
    }
}

}  // namespace

Tfrm_help::Tfrm_help(const ui::FormContext &context, DalventData &data, QWidget *parent)
    : DalventForm(context, data, parent)
{
    setObjectName(u"frm_help"_s);
    setWindowTitle(u"接口使用帮助"_s);
    auto *layout = new QVBoxLayout(this);
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(u"Memo1"_s);
    memo->setReadOnly(true);
    QStringList lines{
        u"一、配置资产清查系统数据源："_s,
        u"    在ODBC数据源中建立名为“sysqc”的数据源，指向资产清查软件安装目录下的 db/sys"_s,
        u"    （默认为 C:\\Program Files\\ZCQC\\db\\sys），然后在“第一步：资产清查软件数据库配置”中选择 sys.mdb。"_s,
        u"二、配置资产清查报表数据源："_s,
        u"    在“配置连接数据库”第二步中选中数据库名称为“QC”的行，按“配置报表数据库”，生成数据源“zcqc”；"_s,
        u"    选中数据库名称为“CARD”的行，按“配置卡片数据库”，生成数据源“kpgl”。"_s,
        u"三、资产清查报表软件的数据库名称："_s,
    };
    const QString name = ReportDatabaseName(data);
    // A missing connection, a failed read, a missing row and an empty name all arrive here as an
    // empty string and give the same hint.
    lines << (name.isEmpty() ? u"在正确配置好第一步后，SQL SERVER数据库名称讲自动生成！"_s : name);
    memo->setPlainText(lines.join(u'\n'));
    layout->addWidget(memo, 1);
    auto *close = new QPushButton(u"退  出"_s, this);
    close->setObjectName(u"Button1"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(560, 360);
}

}  // namespace quorin::dalvent

#include "moc_Tfrm_help.cpp"
