/*
 * Wraps a libxlsxwriter workbook and turns the library's error codes into OfficeError. addSheet
 * hands out the indices that all other calls take; each write resolves its index to a worksheet,
 * gets a cached format and passes the result code to check. The workbook goes to a temporary file
 * that save() moves over the target. Saving ends the workbook's life, and the null book pointer is
 * what marks a spent writer.
 */
#include "office/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

namespace quorin::office {

namespace {

const char *kDateFormat = "yyyy-mm-dd";

}  // namespace

// The library workbook owns the worksheets and formats, so the pointers in sheets and formats are
// valid only while book is set.
struct XlsxWriter::Impl {
    QString path;
    std::unique_ptr<ReplacementFile> temp;   // the workbook is written here first, then moved over the path
    bool saved = false;
    lxw_workbook *book = nullptr;
    QList<lxw_worksheet *> sheets;
    QHash<int, lxw_format *> formats;   // key: style flags, plus 0x100 for the date format

    lxw_workbook *workbook() const
    {
        if (!book)   // close() has freed the workbook and its sheets
            throw OfficeError(QStringLiteral("工作簿已经保存，不能再写入：%1").arg(QFileInfo(path).fileName()));
        return book;
    }

    lxw_worksheet *sheet(int index) const
    {
        // Must come first: the list keeps its entries after saving, but they point to freed
        // worksheets.
        workbook();
        if (index < 0 || index >= sheets.size())
            throw OfficeError(QStringLiteral("工作表不存在：%1").arg(index));
        return sheets[index];
    }

    // Returns one shared format per combination, so a large table does not create one per cell.
    // Null stands for the library's default format. The style flags add up to at most 31, so 0x100
    // cannot collide with them: bold, bordered and dated is 1 + 4 + 0x100 = 0x105.
    lxw_format *format(CellStyles style, bool date)
    {
        if (style == CellStyle::Plain && !date)
            return nullptr;
        const int key = int(style) | (date ? 0x100 : 0);
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(workbook());
        if (style & CellStyle::Bold)
            format_set_bold(f);
        if (style & CellStyle::Center) {
            format_set_align(f, LXW_ALIGN_CENTER);
            // Does not replace the line above: the library keeps horizontal and vertical alignment
            // apart.
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        if (style & CellStyle::Border)
            format_set_border(f, LXW_BORDER_THIN);
        if (style & CellStyle::Wrap)
            format_set_text_wrap(f);
        if (style & CellStyle::Small)
            format_set_font_size(f, 9);
        if (date)
            format_set_num_format(f, kDateFormat);
        formats.insert(key, f);
        return f;
    }

    // Takes zero-based positions and names the cell as users see it: row 8, column 1 is reported
    // as B9.
    void check(lxw_error rc, int row, int col) const
    {
        if (rc != LXW_NO_ERROR)
            throw OfficeError(QStringLiteral("无法写入单元格%1%2：%3")
                                  .arg(ExcelColName(col + 1)).arg(row + 1).arg(QString::fromUtf8(lxw_strerror(rc))));
    }
};

XlsxWriter::XlsxWriter(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->temp = std::make_unique<ReplacementFile>(path);
    // The library gets the temporary file's path, so the target is not touched before save().
    d->book = workbook_new(QFile::encodeName(d->temp->path()).constData());
    if (!d->book)
        throw OfficeError(QStringLiteral("无法保存文件：%1").arg(QFileInfo(path).fileName()));
}

XlsxWriter::~XlsxWriter()
{
    // save() clears the pointer after closing, which prevents a second free here.
    if (d->book)
        lxw_workbook_free(d->book);   // discarded without writing; the temporary file goes with d
}

int XlsxWriter::addSheet(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    lxw_workbook *book = d->workbook();
    // Checked beforehand so that a refused name adds no sheet; the index returned is the position
    // in the list and stays valid, as sheets are never removed.
    const lxw_error rc = workbook_validate_sheet_name(book, utf8.constData());
    lxw_worksheet *ws = rc == LXW_NO_ERROR ? workbook_add_worksheet(book, utf8.constData()) : nullptr;
    if (!ws)
        throw OfficeError(QStringLiteral("工作表名称不合法：%1").arg(name));
    d->sheets << ws;
    return int(d->sheets.size()) - 1;
}

void XlsxWriter::writeString(int sheet, int row, int col, const QString &text, CellStyles style)
{
    d->check(worksheet_write_string(d->sheet(sheet), lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(),
                                    d->format(style, false)), row, col);
}

void XlsxWriter::writeNumber(int sheet, int row, int col, double value, CellStyles style)
{
    d->check(worksheet_write_number(d->sheet(sheet), lxw_row_t(row), lxw_col_t(col), value, d->format(style, false)),
             row, col);
}

void XlsxWriter::writeDate(int sheet, int row, int col, const QDate &date, CellStyles style)
{
    // Stops invalid dates and years the 1900-based serial numbers cannot hold before they reach
    // the library.
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        throw OfficeError(QStringLiteral("日期超出电子表格的范围：%1").arg(date.toString(Qt::ISODate)));
    lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0.0};
    // Passing true means the format is never null, even for a plain style; without a date format
    // the cell would show a bare serial number.
    d->check(worksheet_write_datetime(d->sheet(sheet), lxw_row_t(row), lxw_col_t(col), &dt, d->format(style, true)),
             row, col);
}

void XlsxWriter::writeFormula(int sheet, int row, int col, const QString &formula, CellStyles style)
{
    d->check(worksheet_write_formula(d->sheet(sheet), lxw_row_t(row), lxw_col_t(col), formula.toUtf8().constData(),
                                     d->format(style, false)), row, col);
}

void XlsxWriter::writeBlank(int sheet, int row, int col, CellStyles style)
{
    // libxlsxwriter ignores a blank cell without a format; that is what a blank means anyway
    d->check(worksheet_write_blank(d->sheet(sheet), lxw_row_t(row), lxw_col_t(col), d->format(style, false)), row, col);
}

void XlsxWriter::writeValue(int sheet, int row, int col, const QVariant &value, CellStyles style)
{
    if (value.isNull()) {
        writeBlank(sheet, row, col, style);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Cells hold doubles, so 64-bit integers beyond 2^53 lose their last digits here.
        writeNumber(sheet, row, col, value.toDouble(), style);
        return;
    case QMetaType::QDate:
        writeDate(sheet, row, col, value.toDate(), style);
        return;
    default:
        // Everything not listed above ends here, including booleans, which become "true" or
        // "false" as text.
        writeString(sheet, row, col, value.toString(), style);
    }
}

// The library puts the text in the first cell and fills the others with formatted blanks, so a
// border surrounds the whole range. It refuses a range of one cell, which then throws here; use
// writeString for that.
void XlsxWriter::mergeRange(int sheet, int firstRow, int firstCol, int lastRow, int lastCol, const QString &text,
                            CellStyles style)
{
    d->check(worksheet_merge_range(d->sheet(sheet), lxw_row_t(firstRow), lxw_col_t(firstCol), lxw_row_t(lastRow),
                                   lxw_col_t(lastCol), text.toUtf8().constData(), d->format(style, false)),
             firstRow, firstCol);
}

void XlsxWriter::setColumnWidth(int sheet, int col, double width)
{
    // First and last column are the same, so one column is set. An error is reported against row
    // 1, as no row is involved.
    d->check(worksheet_set_column(d->sheet(sheet), lxw_col_t(col), lxw_col_t(col), width, nullptr), 0, col);
}

void XlsxWriter::setPage(int sheet, Paper paper, bool landscape)
{
    lxw_worksheet *ws = d->sheet(sheet);
    worksheet_set_paper(ws, paper == Paper::A3 ? 8 : 9);   // Excel's paper codes
    if (landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
}

// No result to check: the library call returns nothing, and only a wrong index or a spent writer
// throws.
void XlsxWriter::activateSheet(int sheet)
{
    worksheet_activate(d->sheet(sheet));
}

void XlsxWriter::save()
{
    const QString name = QFileInfo(d->path).fileName();
    // Refuses a second save before anything is changed.
    d->workbook();
    if (d->sheets.isEmpty())
        addSheet(QStringLiteral("Sheet1"));   // a workbook needs one sheet
    const lxw_error rc = workbook_close(d->book);   // frees the workbook whatever happens
    // Cleared before the error check, since a throw with the old pointer in place would make the
    // destructor free it again.
    d->book = nullptr;
    if (rc != LXW_NO_ERROR)
        throw OfficeError(QStringLiteral("无法保存文件：%1（%2）").arg(name, QString::fromUtf8(lxw_strerror(rc))));
    // Only a completely written workbook gets this far, so a failed close leaves the target as it
    // was.
    if (!d->temp->replaceTarget())
        throw OfficeError(QStringLiteral("无法保存文件：%1（文件正在使用或没有写入权限）").arg(name));
    d->saved = true;
    // the temporary file was private to its owner; an exported workbook is an ordinary file
    QFile::setPermissions(d->path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// Letters are digits from 1 to 26 with no zero, hence the subtraction in each step. For 28, 27 %
// 26 = 1 gives B and 27 / 26 = 1 remains, which gives A: "AB". For 26 the remainder is 25, Z, and
// nothing is left.
QString ExcelColName(int column)
{
    QString name;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        name.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}

}  // namespace quorin::office
