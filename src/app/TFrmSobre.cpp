/*
 * Builds the modal "Sobre o Kestro" dialog, which shows the program version, the database path and
 * the configuration file path in a three-row form under an enlarged bold title. The two paths come
 * from the data module's configuration, converted to the platform's native separators. A single
 * "&Fechar" button accepts the dialog.
 */
#include "app/TFrmSobre.h"

#include "data/Tdtm.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestro {

namespace {
// Plain-text format shows a path exactly as stored, even if it holds characters that would
// otherwise be read as markup; mouse selection lets the text be copied out.
QLabel* fixedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
}  // namespace

TFrmSobre::TFrmSobre(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSobre"));
    setWindowTitle(QStringLiteral("Sobre o Kestro"));
    setModal(true);

    QString database, ini;
    // When no data module exists, both path rows show empty strings.
    if (Tdtm::exists()) {
        database = QDir::toNativeSeparators(Tdtm::instance().config().database);
        ini = QDir::toNativeSeparators(Tdtm::instance().config().iniPath);
    }

    auto* title = new QLabel(QStringLiteral("Kestro — custódia de cheques"), this);
    QFont bold = title->font();
    bold.setBold(true);
    // The title is three points larger than the dialog's default font.
    bold.setPointSize(bold.pointSize() + 3);
    title->setFont(bold);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Versão:"),
                 fixedLabel(QStringLiteral("Label_versao"), QStringLiteral(KESTRO_VERSION), this));
    form->addRow(QStringLiteral("Banco de dados:"), fixedLabel(QStringLiteral("Label_banco"), database, this));
    form->addRow(QStringLiteral("Configuração:"), fixedLabel(QStringLiteral("Label_ini"), ini, this));

    auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setObjectName(QStringLiteral("Btn_fechar"));
    // As the default button, Enter closes the dialog as well.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace kestro
