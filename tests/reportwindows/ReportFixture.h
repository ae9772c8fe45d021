#pragma once

// One station for the report windows: a real database with its staff and
// company, the data module, the clock on Thursday 10/12/2026 09:30, and the
// printer pointed at a PDF file of the test's own.

#include "support/Station.h"
#include "support/WidgetDriver.h"

#include "data/Rows.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

class QComboBox;

namespace kestro::test {

inline const QDate kToday(2026, 12, 10);  // a Thursday
inline const QDate kYesterday(2026, 12, 9);
inline const QString kTradeName = QStringLiteral("AUTO POSTO BOA VIAGEM");

struct ReportStation : Station {
    QTemporaryDir dir;
    QPointer<QWidget> window;

    ReportStation();
    ~ReportStation();

    // Opens a report window, shown and active, as the main window would.
    template <class Window> Window& open()
    {
        auto* w = new Window;
        window = w;
        w->resize(1200, 700);
        if (!ShowActive(w))
            qWarning("the report window did not become active");
        return *w;
    }
    // Makes the report window the active one again (after a dialog).
    void activate();

    // Where the printer prints: the PDF file the test reads back.
    QString printedPdf() const;

    // Changes columns of the cheque with this number: "TROCADO = 'S'".
    void setCheque(int number, const QString& assignments, const QList<QPair<QString, QVariant>>& params = {});
    // A consultation of a blocked client in RELATORIO.
    int addConsultation(int client, int cashier, const QDateTime& at, const QString& received = QStringLiteral("N"),
                        int releasedBy = 0);
};

// Every row an operation streams, gathered.
template <class Query> Rows Gather(Station& s, Query&& query)
{
    Rows rows;
    s.read([&](fb::Transaction& tx) { query(tx, CollectInto(rows)); });
    return rows;
}

// One field of every row, as text.
QStringList Column(const Rows& rows, const QString& field);

}  // namespace kestro::test
