/*
 * Fills the hooks of a RecordMaintenanceWindow for the situation registry: the grid columns, the
 * rows read through Situations, the data panel, and the insert, update and delete calls, all keyed
 * by the typed code CD_SITUACAO. showRecord copies a grid row into the panel, validate checks the
 * required inputs, and save turns them into a SituationRow and returns its code as the record's
 * key.
 */
#include "registries/TFrmSitCad.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "registries/UpperPlainTextEdit.h"
#include "ui/Edits.h"
#include "ui/FieldLimit.h"
#include "ui/Grid.h"
#include "ui/Prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace kestro {

TFrmSitCad::TFrmSitCad(QWidget* parent)
    : RecordMaintenanceWindow(QStringLiteral("Cadastro de Situação"), QStringLiteral("Manutenção de Situação"), parent)
{
    setObjectName(QStringLiteral("FrmSitCad"));
    m_code = new QLineEdit(panel());
    m_code->setObjectName(QStringLiteral("Edit_codigo_sit"));
    // Only digits up to six places are accepted, so once validate has ruled out an empty code,
    // save's toInt on the trimmed text gets a number in 0..999999.
    m_code->setValidator(new QIntValidator(0, 999999, m_code));
    m_name = new UpperLineEdit(panel());
    m_name->setObjectName(QStringLiteral("Edit_nome_sit"));
    LimitToColumn(m_name, column::SITUACAO::NOME);
    m_result = new QComboBox(panel());
    m_result->setObjectName(QStringLiteral("cmb_resulta_sit"));
    m_result->addItems(SituationResults());
    // No result is chosen at the start, so validate's currentIndex check makes the user pick one.
    m_result->setCurrentIndex(-1);
    m_description = new UpperPlainTextEdit(column::SITUACAO::DESCRICAO, panel());
    m_description->setObjectName(QStringLiteral("Memo_descricao_sit"));
    // Fixed at three text lines plus 12 pixels, whatever room the form has.
    m_description->setFixedHeight(m_description->fontMetrics().height() * 3 + 12);

    auto* form = new QFormLayout(panel());
    form->addRow(QStringLiteral("Codigo"), m_code);
    form->addRow(QStringLiteral("Nome da Situação"), m_name);
    form->addRow(QStringLiteral("Resulta"), m_result);
    form->addRow(QStringLiteral("Descrição"), m_description);
    setTabOrder(m_code, m_name);
    setTabOrder(m_name, m_result);
    setTabOrder(m_result, m_description);
    finishSetup();
}

QList<GridColumn> TFrmSitCad::columns() const
{
    return {
        {QStringLiteral("Codigo"), QStringLiteral("CD_SITUACAO"), ColumnFormat::Integer,
         Qt::AlignRight | Qt::AlignVCenter, 60},
        {QStringLiteral("Nome"), QStringLiteral("NOME"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter, 180},
        {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         260},
        {QStringLiteral("Resulta"), QStringLiteral("RESULTA"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         110},
    };
}

Rows TFrmSitCad::readRows(fb::Transaction& tx) const
{
    Rows rows{{"CD_SITUACAO", "NOME", "DESCRICAO", "RESULTA"}, {}};
    for (const SituationRow& s : Situations(tx))
        rows.rows.append({s.code, s.name, s.description, s.result});
    return rows;
}

void TFrmSitCad::showRecord(int row)
{
    const RowModel* rows = grid()->rows();
    // A negative row means no record, so every input is cleared instead of read.
    const bool any = row >= 0;
    m_code->setText(any ? rows->value(row, "CD_SITUACAO").toString() : QString());
    m_name->setText(any ? rows->value(row, "NOME").toString() : QString());
    // The stored value is trimmed before it is matched against the combo's items; if it still
    // matches none, findText gives -1 and no result shows.
    m_result->setCurrentIndex(any ? m_result->findText(rows->value(row, "RESULTA").toString().trimmed()) : -1);
    m_description->setPlainText(any ? rows->value(row, "DESCRICAO").toString() : QString());
}

QWidget* TFrmSitCad::firstInput() const { return m_code; }

bool TFrmSitCad::validate()
{
    // Code, name and a chosen result are required, and the description may stay empty. Blanks
    // alone count as empty.
    if (!m_code->text().trimmed().isEmpty() && !m_name->text().trimmed().isEmpty() && m_result->currentIndex() >= 0)
        return true;
    Tdtm::instance().ShowFillFieldsMessage(QStringLiteral("(Código, Nome, Resulta)"));
    m_code->setFocus();
    return false;
}

QVariant TFrmSitCad::save(fb::Transaction& tx, bool inserting, const QVariant& currentKey)
{
    // Only the code is trimmed, for toInt; the name and description go as typed.
    SituationRow row{m_code->text().trimmed().toInt(), m_name->text(), m_description->toPlainText(),
                     m_result->currentText()};
    // currentKey finds the row being edited, while row.code is its new code. Editing situation 5
    // into 7 calls UpdateSituation(tx, 5, {7, …}) and returns 7.
    if (inserting)
        InsertSituation(tx, row);
    else
        UpdateSituation(tx, currentKey.toInt(), row);
    return row.code;
}

DeleteOutcome TFrmSitCad::remove(fb::Transaction& tx, const QVariant& key) { return DeleteSituation(tx, key.toInt()); }

void TFrmSitCad::closeEvent(QCloseEvent* event)
{
    // The beep comes before the base class handles the close.
    Prompt::Beep();
    RecordMaintenanceWindow::closeEvent(event);
}

}  // namespace kestro
