#include "office/SpreadsheetReader.h"

#include <QFile>

#include "office/XlsReader.h"
#include "office/XlsxReader.h"

namespace quorin::office {

namespace {
// A formula costs its text, its node in the table of formulas and the time to place it there:
// counted as eight cells, a workbook holds up to a quarter of a million formulas.
constexpr qint64 kFormulaCells = 8;
// A row costs its list and the list's storage: about two cells.
constexpr qint64 kRowCells = 2;
}  // namespace

int SheetData::columnCount() const
{
    int n = 0;
    for (const QVariantList &r : rows)
        n = qMax(n, int(r.size()));
    return n;
}

QVariant SheetData::cell(int row, int col) const
{
    if (row < 0 || row >= rows.size() || col < 0 || col >= rows[row].size())
        return {};
    return rows[row][col];
}

void SheetData::setCell(int row, int col, const QVariant &value)
{
    if (row < 0 || col < 0)
        return;
    if (rows.size() <= row)
        rows.resize(row + 1);
    QVariantList &r = rows[row];
    if (r.size() <= col) {
        if (!value.isValid())
            return;
        r.resize(col + 1);
    }
    r[col] = value;
}

void SheetFiller::setCell(int row, int col, const QVariant &value)
{
    if (row < 0 || col < 0)
        return;
    // a row costs its own list as well as its cells
    qint64 growth = kRowCells * qMax<qint64>(0, qint64(row) + 1 - m_sheet.rows.size());
    if (value.isValid()) {
        const qint64 width = row < m_sheet.rows.size() ? m_sheet.rows[row].size() : 0;
        growth += qMax<qint64>(0, qint64(col) + 1 - width);
    }
    m_budget.addCells(growth);
    m_sheet.setCell(row, col, value);
}

void SheetFiller::addFormula(int row, int col, const QString &formula)
{
    m_budget.addCells(kFormulaCells);
    m_budget.addBytesProduced(2 * formula.size());
    m_sheet.formulas.insert({row, col}, formula);
}

void SheetFiller::addMerged(const CellRange &range)
{
    m_budget.addCells(1);
    m_sheet.merged << range;
}

void SheetFiller::addBordered(int row, int col)
{
    m_budget.addCells(1);
    m_sheet.bordered.append({row, col});
}

std::unique_ptr<SpreadsheetReader> SpreadsheetReader::open(const QString &path, FormulaCells formulas)
{
    switch (detect(path)) {
    case Format::Xlsx:
        return std::make_unique<XlsxReader>(path, formulas);
    case Format::Xls:
        return std::make_unique<XlsReader>(path);
    case Format::Unknown:
        break;
    }
    if (!QFile::exists(path))
        throw OfficeError(missingFileMessage(path));
    throwDamaged(QStringLiteral("Excel"), path);
}

SpreadsheetReader::Format SpreadsheetReader::detect(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Format::Unknown;
    const QByteArray head = f.read(8);
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return Format::Xlsx;
    if (head == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Format::Xls;
    return Format::Unknown;
}

SheetData SpreadsheetReader::sheet(const QString &name) const
{
    const int index = int(sheetNames().indexOf(name));
    if (index < 0)
        throw OfficeError(QStringLiteral("找不到工作表：%1").arg(name));
    return sheet(index);
}

}  // namespace quorin::office
