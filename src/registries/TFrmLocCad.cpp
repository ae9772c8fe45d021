/*
 * A location register built on RecordMaintenanceWindow. It supplies that window's hooks: the grid
 * columns, the rows read through Locations, the display of a grid row in two uppercase inputs, the
 * check that a name is present, and the insert, update or delete for a key. The location code
 * comes from the database, not from an input.
 */
#include "registries/TFrmLocCad.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "ui/Edits.h"
#include "ui/FieldLimit.h"
#include "ui/Grid.h"

#include <QFormLayout>
#include <QLineEdit>

namespace kestro {

TFrmLocCad::TFrmLocCad(QWidget* parent)
    : RecordMaintenanceWindow(QStringLiteral("Cadastro de Local"), QStringLiteral("Manutenção de Local"), parent)
{
    setObjectName(QStringLiteral("FrmLocCad"));
    m_name = new UpperLineEdit(panel());
    m_name->setObjectName(QStringLiteral("Edit_nome_loc"));
    LimitToColumn(m_name, column::LOCAL::NOME_LOCAL);
    m_description = new UpperLineEdit(panel());
    m_description->setObjectName(QStringLiteral("Edit_descricao_loc"));
    LimitToColumn(m_description, column::LOCAL::DESCRICAO_LOCAL);

    auto* form = new QFormLayout(panel());
    form->addRow(QStringLiteral("Nome do Local"), m_name);
    form->addRow(QStringLiteral("Descrição"), m_description);
    setTabOrder(m_name, m_description);
    // This is called last, once the panel's inputs and layout exist.
    finishSetup();
}

QList<GridColumn> TFrmLocCad::columns() const
{
    return {
        {QStringLiteral("Codigo"), QStringLiteral("CD_LOCAL"), ColumnFormat::Integer, Qt::AlignRight | Qt::AlignVCenter,
         60},
        {QStringLiteral("Nome"), QStringLiteral("NOME_LOCAL"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         160},
        {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO_LOCAL"), ColumnFormat::Text,
         Qt::AlignLeft | Qt::AlignVCenter, 280},
    };
}

Rows TFrmLocCad::readRows(fb::Transaction& tx) const
{
    // The field names here must match the ones showRecord reads and the one keyField returns,
    // CD_LOCAL.
    Rows rows{{"CD_LOCAL", "NOME_LOCAL", "DESCRICAO_LOCAL"}, {}};
    for (const LocationRow& l : Locations(tx))
        rows.rows.append({l.code, l.name, l.description});
    return rows;
}

void TFrmLocCad::showRecord(int row)
{
    const RowModel* rows = grid()->rows();
    // Row -1 means no record, and it clears both inputs.
    m_name->setText(row >= 0 ? rows->value(row, "NOME_LOCAL").toString() : QString());
    m_description->setText(row >= 0 ? rows->value(row, "DESCRICAO_LOCAL").toString() : QString());
}

QWidget* TFrmLocCad::firstInput() const { return m_name; }

// Only the name is required. The description may be left blank.
bool TFrmLocCad::validate()
{
    if (!m_name->text().trimmed().isEmpty())
        return true;
    Tdtm::instance().ShowFillFieldsMessage(QStringLiteral("(Nome)"));
    m_name->setFocus();
    return false;
}

QVariant TFrmLocCad::save(fb::Transaction& tx, bool inserting, const QVariant& currentKey)
{
    // On an insert the code taken from currentKey is replaced: the code InsertLocation returns
    // becomes the new key. On an update the current key is the code, and it is returned unchanged.
    LocationRow row{currentKey.toInt(), m_name->text(), m_description->text()};
    if (inserting)
        return InsertLocation(tx, row);
    UpdateLocation(tx, row);
    return row.code;
}

DeleteOutcome TFrmLocCad::remove(fb::Transaction& tx, const QVariant& key) { return DeleteLocation(tx, key.toInt()); }

}  // namespace kestro
