#pragma once
// Errors of the file-format readers and writers. Every file that cannot be read or written is
// reported with a plain Chinese message naming the file; nothing here crashes on a bad file.

#include <QString>
#include <stdexcept>

#include "core/util/ReadBudget.h"
#include "office/FileReplace.h"

namespace quorin::office {

class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "文件已损坏或不是有效的<kind>文件：<file name>"
QString damagedFileMessage(const QString &kind, const QString &path);
[[noreturn]] void throwDamaged(const QString &kind, const QString &path);
// "找不到文件：<file name>"
QString missingFileMessage(const QString &path);

// Upper bounds for sizes read from files, so a damaged or hostile file cannot make the
// program allocate without end.
inline constexpr qint64 kMaxXmlPartBytes = 256LL * 1024 * 1024;     // one part of an .xlsx/.docx
inline constexpr qint64 kMaxInputFileBytes = 1024LL * 1024 * 1024;  // a table or workbook file
// The cells a sheet or table read into memory may hold (a sheet counts each row up to its last
// non-empty cell, plus its formulas and merged ranges), and the characters of a workbook's
// shared strings. A file beyond either is refused with tooMuchDataMessage.
inline constexpr qint64 kMaxSheetCells = ReadLimits().cells;
inline constexpr qint64 kMaxSharedStringChars = 64LL * 1024 * 1024;

// The read budget of a reader of this library: its refusals throw OfficeError naming the file
// and the limit ("文件中的数据超出可读取的范围（最多2000000个单元格）：<file name>"); its time
// is that of the file's own size.
ReadBudget officeBudget(const QString &path, const ReadLimits &limits = {});

// "文件中的数据超出可读取的范围（最多4000000个单元格）：<file name>"; with sharedText, the
// limit named is the shared strings' kMaxSharedStringChars characters.
QString tooMuchDataMessage(const QString &path, bool sharedText = false);

}  // namespace quorin::office
