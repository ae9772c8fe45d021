/*
 * Lists the users whose name starts with the typed text, refreshing the grid on every change to
 * the search box. Each change runs UsersNamedFrom in a read transaction and shows the rows it
 * returns; a user without a level shows an empty cell.
 */
#include "registries/TFrmUsrCons.h"

#include "data/ColumnSizes.h"
#include "data/Tdtm.h"
#include "operations/UserRegistry.h"
#include "ui/Edits.h"
#include "ui/FieldLimit.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kestro {

TFrmUsrCons::TFrmUsrCons(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmUsrCons"));
    setWindowTitle(QStringLiteral("Consulta de Usuarios"));

    m_search = new UpperLineEdit(this);
    m_search->setObjectName(QStringLiteral("Edit_busca_usr_cons"));
    LimitToColumn(m_search, column::USUARIO::NOME_USUARIO);
    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("grid_usr_cons"));
    m_grid->setColumns({
        {QStringLiteral("Nome do Usuário"), QStringLiteral("NOME_USUARIO"), ColumnFormat::Text,
         Qt::AlignLeft | Qt::AlignVCenter, 300},
        {QStringLiteral("Nivel"), QStringLiteral("NIVEL_ACESSO"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         60},
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Digite o Nome do Usuário"), m_search);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Consulta de Usuários"), this));
    layout->addLayout(form);
    layout->addWidget(m_grid);
    setTabOrder(m_search, m_grid);

    connect(m_search, &QLineEdit::textChanged, this, &TFrmUsrCons::filter);
}

void TFrmUsrCons::filter(const QString& text)
{
    // Before anything has been typed, empty text runs no query. Once a search has run, clearing
    // the box queries again with the empty text.
    if (text.isEmpty() && !m_opened)
        return;
    m_opened = true;
    Guarded([&] {
        const QList<UserRow> users = Tdtm::instance().Read(
            [&](fb::Transaction& tx) { return UsersNamedFrom(tx, text); });
        // CD_USUARIO travels in each row, although the grid shows only the name and level columns.
        Rows rows{{QStringLiteral("CD_USUARIO"), QStringLiteral("NOME_USUARIO"), QStringLiteral("NIVEL_ACESSO")}, {}};
        for (const UserRow& u : users)
            rows.rows.append({u.code, u.name, u.level ? ToCode(*u.level) : QString()});
        m_grid->showRows(rows);
    });
}

}  // namespace kestro
