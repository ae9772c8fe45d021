/*
 * A modal dialog for the diesel price per litre. load reads the current price and the full price
 * history in one read transaction. It shows them and hands the price to the session. Register
 * parses the typed text and records a new price row, tagged with the user's code when someone is
 * logged in. It then clears the input and reloads, so the label, the grid and the session all show
 * the new price.
 */
#include "registries/TFrmPrecoDiesel.h"

#include "core/DieselPrice.h"
#include "core/Session.h"
#include "data/Tdtm.h"
#include "operations/DieselPrice.h"
#include "ui/EnterAsTab.h"
#include "ui/FormKit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Prompt.h"
#include "ui/WindowKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {
// This is the number of decimals the history grid shows for a price.
constexpr int kPriceDecimals = 3;

QString CurrentPriceText(double price)
{
    // A price of zero or less counts as no price recorded yet.
    return price > 0 ? QStringLiteral("R$ ") + FormatDieselPrice(price) + QStringLiteral(" por litro")
                     : QStringLiteral("nenhum registrado");
}
}  // namespace

TFrmPrecoDiesel::TFrmPrecoDiesel(Session& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("FrmPrecoDiesel"));
    setWindowTitle(QStringLiteral("Preço do Diesel"));
    setModal(true);

    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("lb_preco_atual"));
    QFont bold = m_current->font();
    bold.setBold(true);
    m_current->setFont(bold);
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("Edit_preco"));
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_price->setMaxLength(12);
    m_price->setMaximumWidth(120);
    m_register = MakeButton(QStringLiteral("&Registrar"), QStringLiteral("bt_registrar"), this);
    m_close = MakeButton(QStringLiteral("&Fechar"), QStringLiteral("bt_fechar"), this);
    m_history = new Grid(this);
    m_history->setObjectName(QStringLiteral("grid_historico"));
    GridColumn price{QStringLiteral("Preço (R$/litro)"), QStringLiteral("PRECO"), ColumnFormat::Double,
                     Qt::AlignRight | Qt::AlignVCenter, 120};
    price.decimals = kPriceDecimals;
    m_history->setColumns({
        {QStringLiteral("Registrado em"), QStringLiteral("DT_REGISTRO"), ColumnFormat::DateTime, Qt::AlignCenter, 130},
        price,
        {QStringLiteral("Usuário"), QStringLiteral("NOME_USUARIO"), ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter,
         200},
    });

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Preço Atual:"), this), 0, 0);
    form->addWidget(m_current, 0, 1, 1, 2);
    AddRow(form, 1, 0, QStringLiteral("Novo Preço (R$/litro)"), m_price);
    form->addWidget(m_register, 1, 2, Qt::AlignLeft);
    form->setColumnStretch(2, 1);
    auto* historyCaption = new QLabel(QStringLiteral("Histórico de Preços"), this);
    historyCaption->setBuddy(m_history);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("Preço do Diesel"), this));
    layout->addLayout(form);
    layout->addWidget(historyCaption);
    layout->addWidget(m_history, 1);
    layout->addLayout(buttons);

    ChainTabOrder({m_price, m_register, m_close});
    InstallEnterAsTab(this);
    EscapePresses(this, m_close);
    // A failure while recording is caught by Guarded. The steps after the write in Register are
    // then skipped, and the typed text stays in the field.
    connect(m_register, &QPushButton::clicked, this, [this] { Guarded([&] { Register(); }); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 420);
    load();
}

void TFrmPrecoDiesel::load()
{
    // The price and history come from the same transaction, so the label and grid agree with each
    // other.
    const auto [price, history] = Tdtm::instance().Read([](fb::Transaction& tx) {
        return std::pair{ReadDieselPrice(tx), ReadDieselPriceHistory(tx)};
    });
    // The session takes the price from the database on every load, not from the typed text.
    m_session.setDieselPrice(price);
    m_current->setText(CurrentPriceText(price));
    m_history->showRows(history);
}

void TFrmPrecoDiesel::Register()
{
    const std::optional<double> price = ParseDieselPrice(m_price->text());
    // An unreadable entry beeps and warns with the trimmed text. Selecting all lets the next
    // keystrokes replace the whole entry.
    if (!price) {
        Prompt::Beep();
        Prompt::Warning(InvalidDieselPriceMessage(m_price->text().trimmed()));
        m_price->setFocus();
        m_price->selectAll();
        return;
    }
    // When no one is logged in, the row is recorded with no user.
    const std::optional<int> user = m_session.isLoggedIn() ? std::optional<int>(m_session.userCode()) : std::nullopt;
    Tdtm::instance().Write([&](fb::Transaction& tx) { RecordDieselPrice(tx, *price, user); });
    m_price->clear();
    load();
    // The message uses the parsed value, formatted again, and not the raw typed text.
    Prompt::Information(QStringLiteral("Preço do diesel registrado: R$ %1 por litro.").arg(FormatDieselPrice(*price)));
}

}  // namespace kestro
