/*
 * Checks how a file and a ProgID are turned into a command line, and which files are refused.
 * Empty programs are laid out in temporary folders that are passed to desktopCommandFor as the
 * search path, so the choice does not depend on what the machine has installed. The returned
 * command is only compared, not run. A refusal leaves program and arguments both empty, while a
 * missing opener leaves only the program empty.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "office/DesktopOpen.h"

using namespace quorin::office;
using quorin::test::writeBytes;

namespace {

// A stand-in program on a private search path; the tests only look at the chosen command.
void fakeProgram(const QString &folder, const QString &name)
{
    const QString path = folder + u'/' + name;
    writeBytes(path, "#!/bin/sh\nexit 0\n");
    // Without an execute bit the file would be plain data rather than a program that can be found
    // on a search path.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

TEST(Desktop, SpreadsheetProgramFollowsExcelProgIdAndFallsBackToTheDesktop)
{
    QTemporaryDir dir;
    const QString withEt = dir.filePath(QStringLiteral("wps-et")), withWps = dir.filePath(QStringLiteral("wps-only")),
                  desktop = dir.filePath(QStringLiteral("desktop"));
    for (const QString &f : {withEt, withWps, desktop})
        QDir().mkpath(f);
    fakeProgram(withEt, QStringLiteral("et"));
    fakeProgram(withEt, QStringLiteral("wps"));
    fakeProgram(withWps, QStringLiteral("wps"));
    fakeProgram(desktop, QStringLiteral("xdg-open"));
    // The files have to exist before a command is asked for: the next test shows that a missing
    // .xlsx gets none.
    for (const QString &f : {QStringLiteral("清单.xlsx"), QStringLiteral("旧.xls"), QStringLiteral("报告.docx"),
                             QStringLiteral("手册.CHM")})
        writeBytes(dir.filePath(f), "x");

    struct Case {
        QString progId, file;
        QStringList path;
        QString program;   // the folder/name expected, or empty when no opener is found
    };
    // With the ET ProgID in either letter case, a spreadsheet goes to et, then wps, then xdg-open.
    // A .docx or .CHM, or another ProgID, goes straight to xdg-open even where et is present.
    const QList<Case> cases{
        {QStringLiteral("ET.Application"), QStringLiteral("清单.xlsx"), {withEt, desktop}, withEt + QStringLiteral("/et")},
        {QStringLiteral("et.application"), QStringLiteral("旧.xls"), {withWps, desktop}, withWps + QStringLiteral("/wps")},
        {QStringLiteral("ET.Application"), QStringLiteral("清单.xlsx"), {desktop}, desktop + QStringLiteral("/xdg-open")},
        {QStringLiteral("ET.Application"), QStringLiteral("报告.docx"), {withEt, desktop}, desktop + QStringLiteral("/xdg-open")},
        {QStringLiteral("ET.Application"), QStringLiteral("手册.CHM"), {withEt, desktop}, desktop + QStringLiteral("/xdg-open")},
        {QStringLiteral("excel.Application"), QStringLiteral("清单.xlsx"), {withEt, desktop}, desktop + QStringLiteral("/xdg-open")},
        {QStringLiteral("excel.Application"), QStringLiteral("清单.xlsx"), {withWps}, QString()},
    };
    for (const Case &c : cases) {
        const DesktopCommand cmd = desktopCommandFor(dir.filePath(c.file), c.progId, c.path);
        EXPECT_EQ(cmd.program, c.program) << c.progId.toStdString() << ' ' << c.file.toStdString();
        // Holds for the last case too: no opener is found there, yet the absolute path is still
        // filled in.
        EXPECT_EQ(cmd.arguments, QStringList{QFileInfo(dir.filePath(c.file)).absoluteFilePath()});
    }
}

TEST(Desktop, ProgramsAndUnknownFilesAreNeverOpened)
{
    QTemporaryDir dir;
    // An opener is present, so an empty command below comes from the file being refused and not
    // from a failed search.
    fakeProgram(dir.path(), QStringLiteral("xdg-open"));
    writeBytes(dir.filePath(QStringLiteral("setup.exe")), "MZ");
    writeBytes(dir.filePath(QStringLiteral("run.sh")), "#!/bin/sh\n");
    writeBytes(dir.filePath(QStringLiteral("data.bin")), "x");
    writeBytes(dir.filePath(QStringLiteral("trap.xlsx")), "#!/bin/sh\n");
    // The suffix alone would pass as a spreadsheet; this one is also an executable script, and
    // that combination must be refused.
    QFile::setPermissions(dir.filePath(QStringLiteral("trap.xlsx")), QFile::ReadOwner | QFile::ExeOwner);
    for (const QString &f : {QStringLiteral("setup.exe"), QStringLiteral("run.sh"), QStringLiteral("data.bin"),
                             QStringLiteral("trap.xlsx"), QStringLiteral("missing.xlsx"), QStringLiteral("xdg-open")}) {
        const DesktopCommand cmd = desktopCommandFor(dir.filePath(f), QStringLiteral("ET.Application"), {dir.path()});
        EXPECT_TRUE(cmd.arguments.isEmpty()) << f.toStdString();
        EXPECT_TRUE(cmd.program.isEmpty()) << f.toStdString();
    }
    // No search path can be given here, so the file used is one that is refused before any program
    // is started.
    EXPECT_FALSE(openWithDesktop(dir.filePath(QStringLiteral("setup.exe")), QString()));
}
