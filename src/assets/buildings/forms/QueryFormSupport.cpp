/*
 * Turns the open result of a list grid into what the query forms print. GridRows copies the result
 * into maps, PrintedUnitOfRows derives from those maps the unit a page names, and ShowRoomList
 * joins both with the room list layout and sends the document to the printer or the preview.
 * RoomListColumns and HouseListColumns supply field names with their captions and touch no grid.
 * Nothing is kept between calls, so each printout reflects the grid's result at that moment.
 */
#include "assets/buildings/forms/QueryFormSupport.h"

#include "assets/buildings/logic/BuildingQueries.h"
#include "core/data/Units.h"
#include "ui/forms/Form.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::buildings {

// Accepts a null model as well as a closed one; both give an empty list.
QList<QVariantMap> GridRows(ui::SqlGridModel *model)
{
    QList<QVariantMap> rows;
    if (!model || !model->isOpen())
        return rows;
    // The loop below is bounded by rowCount(), so the whole result has to be loaded first, or rows
    // not yet fetched would be missing from the printout.
    model->fetchAll();
    const QStringList fields = model->fields();
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantMap row;
        // Rows are keyed by field name, so if two columns shared a name the later one would
        // replace the earlier.
        for (int c = 0; c < fields.size(); ++c)
            row.insert(fields.at(c), model->rawValue(r, c));
        rows << row;
    }
    return rows;
}

assets::ListColumns RoomListColumns()
{
    assets::ListColumns columns{{QStringLiteral("housecode"), QStringLiteral("房屋编号")},
                                {QStringLiteral("housename"), QStringLiteral("房屋名称")},
                                {QStringLiteral("roomcode"), QStringLiteral("房间编号")},
                                {QStringLiteral("usedate"), QStringLiteral("使用日期")},
                                {QStringLiteral("uses"), QStringLiteral("用途")},
                                {QStringLiteral("office"), QStringLiteral("使用部门")},
                                {QStringLiteral("username"), QStringLiteral("使用者")},
                                {QStringLiteral("buildarea"), QStringLiteral("建筑面积")},
                                {QStringLiteral("usearea"), QStringLiteral("使用面积")},
                                {QStringLiteral("zw"), QStringLiteral("座位数")},
                                {QStringLiteral("hx"), QStringLiteral("户型")},
                                {QStringLiteral("optioner"), QStringLiteral("录入员")},
                                {QStringLiteral("abstract"), QStringLiteral("摘要")},
                                {QStringLiteral("optiondate"), QStringLiteral("登记日期")}};
    // The table above gives only field and title, so the two areas get their decimals here,
    // matched by field name and not by position; reordering the columns is harmless.
    for (assets::ListColumn &column : columns)
        if (column.field == QLatin1String("buildarea") || column.field == QLatin1String("usearea"))
            column.decimals = 2;
    return columns;
}

assets::ListColumns HouseListColumns()
{
    return {{QStringLiteral("classifyno"), QStringLiteral("分类号")},     {QStringLiteral("buildyear"), QStringLiteral("建筑时间")},
            {QStringLiteral("office"), QStringLiteral("使用部门")},       {QStringLiteral("floor"), QStringLiteral("层数")},
            {QStringLiteral("engrossarea"), QStringLiteral("占地面积")},  {QStringLiteral("buildarea"), QStringLiteral("建筑面积")},
            {QStringLiteral("usearea"), QStringLiteral("使用面积")},      {QStringLiteral("uses"), QStringLiteral("用途")},
            {QStringLiteral("outlaysource"), QStringLiteral("经费来源")}, {QStringLiteral("voucher"), QStringLiteral("凭证号")},
            {QStringLiteral("optiondate"), QStringLiteral("登记日期")},   {QStringLiteral("optioner"), QStringLiteral("录入员")},
            {QStringLiteral("abstract"), QStringLiteral("摘要")}};
}

PrintedUnit PrintedUnitOfRows(const ui::Form *form, const QList<QVariantMap> &rows)
{
    QStringList units;
    // Collects each unit once, in the order of first appearance. A row without dwbm contributes
    // the empty string, which counts as one more unit in the list.
    for (const QVariantMap &row : rows)
        if (const QString unit = row.value(QStringLiteral("dwbm")).toString(); !units.contains(unit))
            units << unit;
    return PrintedUnitOfUnits(form->db(), form->session().CurUnitCode, units);
}

bool ShowRoomList(ui::Form *form, ui::SqlGridModel *model, bool combined, const QString &conditionLabel, bool toPrinter)
{
    // Checked before any row is copied, so an empty list produces neither a page nor a preview.
    if (!model->isOpen() || model->totalRowCount() == 0)
        return false;
    const QList<QVariantMap> rooms = GridRows(model);
    const report::LaidOutDocument document = RoomListDocument(combined, rooms, conditionLabel, PrintedUnitOfRows(form, rooms).line());
    // Printing hands back the result of print(), whereas a preview that was opened counts as
    // success.
    if (toPrinter)
        return form->print(document);
    form->preview(document);
    return true;
}

}  // namespace quorin::buildings
