#pragma once

#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "data/Transactions.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>

namespace kestro::test {

// One station: a clean database, its data module and the scripted message
// boxes.
struct RegistryStation : Station {
    RegistryStation() { withDataModule(); }

    int count(const QString& sql, const QList<QPair<QString, QVariant>>& params = {})
    {
        return db.exec(sql, params).toInt();
    }

    // A client and a cheque of it in `situation` at `location`; returns the client.
    int addCheque(int situation, int location)
    {
        const int user = db.addUser("OPERADOR", "OPE", "CX", "X1");
        const int client = db.exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ) values (1, 'FULANO', "
                                   "'11144477735') returning CD_CLIENTE")
                               .toInt();
        db.exec("insert into CHEQUE (CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, CD_SITUACAO, "
                "CD_LOCAL, CD_USUARIO, NUM_CONTA, NUM_AGENCIA, VALOR, D_RECEBIMENTO, D_VENCIMENTO) values "
                "(:c, :c, 100, 1, :s, :l, :u, '1234', '0001', 50, DATE '2026-12-01', DATE '2026-12-20')",
                {{"c", client}, {"s", situation}, {"l", location}, {"u", user}});
        return client;
    }
};

// The main window as its menu opens a child window: into the MDI area, in a
// frame that goes with the window, shown and made the active child.
struct MainWindowStandIn {
    QMainWindow window;
    QMdiArea* area;

    MainWindowStandIn()
        : area(new QMdiArea(&window))
    {
        window.setCentralWidget(area);
        window.resize(1100, 800);
    }
    bool show() { return ShowActive(&window); }
    QMdiSubWindow* open(QWidget* child)
    {
        child->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = area->addSubWindow(child);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowTitle(child->windowTitle());
        QObject::connect(child, &QObject::destroyed, frame, &QObject::deleteLater);
        child->show();
        frame->show();
        area->setActiveSubWindow(frame);
        return frame;
    }
};

}  // namespace kestro::test
