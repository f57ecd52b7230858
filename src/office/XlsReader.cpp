#include "office/XlsReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace quorin::office {

namespace {

// BIFF8 sheets hold at most 65536 rows of 256 columns; freexl keeps a sheet in memory whole.
constexpr unsigned kXlsMaxRows = 65536;
constexpr unsigned kXlsMaxCols = 256;

QVariant cellValue(const FreeXL_CellValue &cell)
{
    const QString text = (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT
                          || cell.type == FREEXL_CELL_DATE || cell.type == FREEXL_CELL_DATETIME
                          || cell.type == FREEXL_CELL_TIME) && cell.value.text_value
                             ? QString::fromUtf8(cell.value.text_value)
                             : QString();
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return text;
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant(text);
    }
    case FREEXL_CELL_TIME: {
        const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return t.isValid() ? QVariant(t) : QVariant(text);
    }
    default:
        return {};
    }
}

}  // namespace

XlsReader::XlsReader(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw OfficeError(missingFileMessage(path));
    if (info.size() > kMaxInputFileBytes)
        throwDamaged(QStringLiteral("Excel"), path);
    const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    unsigned sheets = 0;
    if (rc != FREEXL_OK || freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        freexl_close(m_handle);   // freexl wants this even after a failed open
        m_handle = nullptr;
        throwDamaged(QStringLiteral("Excel"), path);
    }
    for (unsigned i = 0; i < sheets; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(m_handle, (unsigned short)i, &name) != FREEXL_OK) {
            freexl_close(m_handle);
            m_handle = nullptr;
            throwDamaged(QStringLiteral("Excel"), path);
        }
        m_names << QString::fromUtf8(name ? name : "");
    }
}

XlsReader::~XlsReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

SheetData XlsReader::sheet(int index) const
{
    if (index < 0 || index >= m_names.size())
        throw OfficeError(QStringLiteral("找不到工作表：%1").arg(index + 1));
    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(m_handle, (unsigned short)index) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &rows, &cols) != FREEXL_OK || rows > kXlsMaxRows || cols > kXlsMaxCols)
        throwDamaged(QStringLiteral("Excel"), m_path);
    SheetData sheet;
    sheet.name = m_names[index];
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(m_handle, r, c, &cell) != FREEXL_OK)
                throwDamaged(QStringLiteral("Excel"), m_path);
            sheet.setCell(int(r), int(c), cellValue(cell));
        }
    }
    return sheet;
}

}  // namespace quorin::office
