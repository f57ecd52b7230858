#pragma once
// A small final-account package and its installed import templates:
//
//   YSZ12  J1 administrative: A01 1234567.89 (a second record of J1 follows, not used), A02 12,
//             A03 "  备注文字 ", A04 5, B02 3; J2 institution: C01 500, D01 7; J3 all four at 0
//   YSF04  J1: F01 "  12", F02 3; J3: F01 "8", F02 1
//   YS_XZFZJK.grd  row 5: 流动资产 | 1 | TA01 | TA02 || TB01 | TB02; row 6: TA03 written long
//                  ("TA03  附注"), "t小写" in column 4 (no placeholder); row 30 TA04 (filled, beyond
//                  the rows the save stores)
//   YS_SYFZJK.grd  row 5: TC01 and TD01; YS_RYQKJK.grd  row 8: 合计 | TF01 | TF02
#include <QDir>
#include <QFile>

#include "DbfTables.h"
#include "core/settings/Settings.h"
#include "financereports/logic/FinalAccountPackage.h"

namespace quorin::financereports::test {

inline void WriteInstalledTemplate(FinalAccountTable table, const QByteArray &content)
{
    const QString path = ProgramPath(FinalAccountTemplatePath(table));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

inline void InstallFinalAccountTemplates()
{
    WriteInstalledTemplate(FinalAccountTable::Administrative,
                           "size 9 36\n"
                           "row 5 1 流动资产|1|TA01|TA02|应付款|20|TB01|TB02\n"
                           "cell 3,6 TA03  附注\n"
                           "cell 4,6 t小写\n"
                           "cell 3,30 TA04\n");
    WriteInstalledTemplate(FinalAccountTable::Institution, "size 9 36\ncell 3,5 TC01\ncell 7,5 TD01\n");
    WriteInstalledTemplate(FinalAccountTable::Personnel, "size 14 36\nrow 8 1 合计|1|TF01|TF02\n");
}

inline void WriteFinalAccountPackage(const QString &folder)
{
    using quorin::test::DbfTableField;
    quorin::test::WriteDbfTable(QDir(folder).filePath(QStringLiteral("YSZ12.DBF")),
                                {{QStringLiteral("SYS_ZDM")}, {QStringLiteral("A01"), true}, {QStringLiteral("B01"), true},
                                 {QStringLiteral("C01"), true}, {QStringLiteral("D01"), true},
                                 {QStringLiteral("A02"), true, 0}, {QStringLiteral("A03")}, {QStringLiteral("A04"), true},
                                 {QStringLiteral("B02"), true}},
                                {{"J1", 1234567.89, 0, 0, 0, 12, QStringLiteral("  备注文字 "), 5, 3},
                                 {"J1", 1, 0, 0, 0, 99, QStringLiteral("第二条"), 99, 99},
                                 {"J2", 0, 0, 500, 7, 0, QString(), 0, 0},
                                 {"J3", 0, 0, 0, 0, 1, QString(), 1, 1}});
    quorin::test::WriteDbfTable(QDir(folder).filePath(QStringLiteral("ysf04.dbf")),
                                {{QStringLiteral("SYS_ZDM")}, {QStringLiteral("F01")}, {QStringLiteral("F02"), true, 0}},
                                {{"J1", QStringLiteral("  12"), 3}, {"J3", QStringLiteral("8"), 1}});
}

}  // namespace quorin::financereports::test
