/*
 * Draws the main window's pictures with QPainter instead of loading files: a 32×32 figure for each
 * access level, standard style icons for the toolbar commands, and the background of the MDI area.
 */
#include "app/Pictures.h"

#include <QApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace kestro {

QPixmap LevelPicture(AccessLevel accessLevel)
{
    // Manager gold, user blue, cashier green: a person with the level's letter.
    const QColor colour = accessLevel == AccessLevel::Manager ? QColor(0xC8, 0x96, 0x1E)
        : accessLevel == AccessLevel::User                    ? QColor(0x2F, 0x6F, 0xB5)
                                                              : QColor(0x2E, 0x8B, 0x57);
    // A transparent 32×32 canvas holds a head circle at the top and a rounded body below, with the
    // first character of the level's code in white on the body. Any level other than Manager or
    // User is drawn green.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(10, 2, 12, 12));
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 15, 22, 15), 6, 6);
    p.drawPath(body);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(9);
    p.setFont(f);
    p.drawText(QRectF(5, 16, 22, 14), Qt::AlignCenter, ToCode(accessLevel).left(1));
    return pixmap;
}

QIcon CommandIcon(const QString& commandId)
{
    // The table is built once, on the first call; an id that is not listed gets the plain file
    // icon.
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {"tb_incluir_cheque", QStyle::SP_FileDialogNewFolder},
        {"tb_manutencao_cheques", QStyle::SP_FileDialogDetailedView},
        {"tb_cadastrar_cliente", QStyle::SP_FileDialogContentsView},
        {"tb_incluir_banco", QStyle::SP_DriveHDIcon},
        {"tb_recebidos_hoje", QStyle::SP_FileDialogListView},
        {"tb_depositar_hoje", QStyle::SP_ArrowDown},
        {"tb_visita_bloqueados", QStyle::SP_MessageBoxWarning},
        {"tb_consulta_placas", QStyle::SP_FileDialogInfoView},
        {"tb_consulta_cliente", QStyle::SP_DirHomeIcon},
        {"tb_consulta_cheque", QStyle::SP_FileIcon},
        {"tb_consulta_cheque_cliente", QStyle::SP_FileDialogToParent},
        {"tb_enviar_mensagem", QStyle::SP_MessageBoxInformation},
    };
    return QApplication::style()->standardIcon(icons.value(commandId, QStyle::SP_FileIcon));
}

BackgroundArea::BackgroundArea(QWidget* parent)
    : QMdiArea(parent)
{
}

void BackgroundArea::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter p(viewport());
    const QRect r = viewport()->rect();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x1F, 0x3A, 0x5F));
    g.setColorAt(1, QColor(0x6A, 0x8C, 0xAF));
    p.fillRect(r, g);
    QFont f = p.font();
    f.setBold(true);
    // The name scales with the area: one eighth of its height, never under 24 pixels. A height of
    // 600 gives 75; a height of 160 gives 24. The white is drawn with alpha 60 of 255, so it stays
    // faint over the gradient.
    f.setPixelSize(std::max(24, r.height() / 8));
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("Kestro"));
}

}  // namespace kestro
