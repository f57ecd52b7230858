#pragma once
// A short report as a word-processor document (.docx): a centred, bold, underlined title, a table
// whose first row is bold, and a closing line. The comparisons hand their results on in it.

#include <QList>
#include <QString>
#include <QStringList>

namespace quorin::inventory {

struct WordReport {
    QString title;
    QList<QStringList> table;   // row 0: the headings (bold); a cell's "\r" or "\n" breaks its line
    QString closing;            // the last line, bold
};

// Writes the document through a temporary file that then replaces the target. Refused with
// "无法保存文件：<name>" when it cannot be written.
void WriteWordReport(const WordReport &report, const QString &path);

}  // namespace quorin::inventory
