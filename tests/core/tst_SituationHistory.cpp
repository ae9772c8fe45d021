/*
 * Checks ApplySituationChange and MissingForSituationChange. ApplySituationChange takes the cheque
 * as it was when the window opened and as edited, and returns the cheque row to save, the history
 * row to write and whether the location moved. MissingForSituationChange names the group of fields
 * still to fill before saving. The tests build both states with State and put a fixed situation
 * date on the previous state, so every saved date comes from the rules under test.
 */
#include "support/TestMain.h"

#include "core/SituationHistory.h"

#include <QTest>

using namespace kestro;

namespace {

// These are the first and the new deposit dates, the event date typed in the window, and the zero
// date that old rows hold instead of null.
const QDate kDeposit(2026, 3, 10);
const QDate kNewDeposit(2026, 4, 20);
const QDate kTyped(2026, 4, 2);
const QDate kZeroDate(1899, 12, 30);

// Builds a cheque state with only the fields these rules read, and leaves the situation date to
// the caller.
ChequeSituationState State(int situation, const QDate& deposit, const QString& alinea, int location)
{
    ChequeSituationState state;
    state.situation = situation;
    state.depositDate = deposit;
    state.alinea = alinea;
    state.location = location;
    return state;
}

}  // namespace

class SituationHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void appliesChange_data()
    {
        // Before: the cheque when the window opened. Typed: the situation
        // chosen and what the window holds on saving. Then what is saved.
        QTest::addColumn<int>("previousSituation");
        QTest::addColumn<QDate>("previousDeposit");
        QTest::addColumn<QString>("previousAlinea");
        QTest::addColumn<int>("newSituation");
        QTest::addColumn<QDate>("typedDeposit");
        QTest::addColumn<QString>("typedAlinea");
        QTest::addColumn<QDate>("typedEventDate");
        QTest::addColumn<QDate>("savedDeposit");
        QTest::addColumn<QString>("savedAlinea");
        QTest::addColumn<QDate>("eventDate");

        // Moving to 2 takes the event date from the deposit date and ignores the typed event date;
        // every other row uses the typed one.
        QTest::newRow("1 to 2: the deposit date is the event date")
            << 1 << QDate() << "" << 2 << kDeposit << "" << kTyped << kDeposit << "" << kDeposit;
        QTest::newRow("2 to 4, alínea 12 and no new deposit date")
            << 2 << kDeposit << "" << 4 << QDate() << "12" << kTyped << QDate() << "12" << kTyped;
        QTest::newRow("2 to 4, alínea 11 with a new deposit date")
            << 2 << kDeposit << "" << 4 << kNewDeposit << "11" << kTyped << kNewDeposit << "11" << kTyped;
        // The deposit date survives only in 2, in 3, and in 4 with alínea 11. Moving to 13, 5 or 7
        // empties it when it was left as it was.
        QTest::newRow("2 to 3 keeps the deposit date")
            << 2 << kDeposit << "" << 3 << kDeposit << "" << kTyped << kDeposit << "" << kTyped;
        QTest::newRow("2 to 13 empties the untouched deposit date")
            << 2 << kDeposit << "" << 13 << kDeposit << "" << kTyped << QDate() << "" << kTyped;
        // Only the return situations keep an alínea, so leaving 4 for 7 with the alínea untouched
        // saves it empty.
        QTest::newRow("4 to 5 with a new alínea")
            << 4 << kNewDeposit << "11" << 5 << kNewDeposit << "12" << kTyped << QDate() << "12" << kTyped;
        QTest::newRow("4 to 7 empties the untouched alínea")
            << 4 << QDate() << "12" << 7 << QDate() << "12" << kTyped << QDate() << "" << kTyped;
        // Padding is ignored when deciding whether the alínea was untouched. The previous "1 " and
        // the typed "1" count as the same, so it is emptied, while the history keeps the padded
        // form.
        QTest::newRow("padded alínea left as it was")
            << 4 << QDate() << "1 " << 13 << QDate() << "1" << kTyped << QDate() << "" << kTyped;
        // A cheque in 2 is moved on by its deposit date, so it keeps it
        // even when the operator left it as it was.
        QTest::newRow("1 already deposited, to 2 with the date unchanged")
            << 1 << kDeposit << "" << 2 << kDeposit << "" << kTyped << kDeposit << "" << kDeposit;
        // With alínea 12 an untouched deposit date is emptied, while alínea 11 keeps it, even when
        // the cheque was already in 4.
        QTest::newRow("4 again with alínea 11 keeps the untouched new deposit date")
            << 4 << kNewDeposit << "12" << 4 << kNewDeposit << "11" << kTyped << kNewDeposit << "11" << kTyped;
        QTest::newRow("4 with another alínea empties the untouched date")
            << 2 << kDeposit << "" << 4 << kDeposit << "12" << kTyped << QDate() << "12" << kTyped;
        // A zero date in an old row is read as no date, so the cheque saves none and the history
        // row records null.
        QTest::newRow("zero date of an old row")
            << 1 << kZeroDate << "" << 13 << kZeroDate << "" << kTyped << QDate() << "" << kTyped;
    }

    void appliesChange()
    {
        QFETCH(int, previousSituation);
        QFETCH(QDate, previousDeposit);
        QFETCH(QString, previousAlinea);
        QFETCH(int, newSituation);
        QFETCH(QDate, typedDeposit);
        QFETCH(QString, typedAlinea);
        QFETCH(QDate, typedEventDate);
        QFETCH(QDate, savedDeposit);
        QFETCH(QString, savedAlinea);
        QFETCH(QDate, eventDate);

        SituationChangeInput input;
        input.previous = State(previousSituation, previousDeposit, previousAlinea, 1);
        input.previous.situationDate = QDate(2026, 1, 5);
        input.edited = State(newSituation, typedDeposit, typedAlinea, 1);
        input.eventDate = typedEventDate;
        const SituationChangeResult result = ApplySituationChange(input);

        // The cheque takes the new situation and uses the event date as its situation date. The
        // history row records the previous situation, alínea and deposit date against that same
        // event date.
        QCOMPARE(result.cheque.situation, newSituation);
        QCOMPARE(result.cheque.depositDate, savedDeposit);
        QCOMPARE(result.cheque.alinea, savedAlinea);
        QCOMPARE(result.cheque.situationDate, eventDate);
        QCOMPARE(result.history.situation, previousSituation);
        QCOMPARE(result.history.eventDate, eventDate);
        QCOMPARE(result.history.alinea, previousAlinea);
        // Only the zero date is translated; any other previous deposit date is copied as it was.
        QCOMPARE(result.history.depositDate, previousDeposit == kZeroDate ? QDate() : previousDeposit);
        // Every row keeps location 1 on both sides, so no move is reported.
        QVERIFY(!result.locationChanged);
    }

    void missingFieldsOfTheGroupShown_data()
    {
        QTest::addColumn<int>("previousSituation");
        QTest::addColumn<QString>("previousAlinea");
        QTest::addColumn<int>("newSituation");
        QTest::addColumn<QDate>("deposit");
        QTest::addColumn<QString>("alinea");
        QTest::addColumn<QDate>("eventDate");
        QTest::addColumn<QString>("missing");

        // Two group messages can come back: one for the event date and alínea group, and one for
        // the new deposit date. An empty optional means nothing is missing.
        const QString dateAndAlinea = QStringLiteral("(Data e Nova Alinea)");
        const QString newDeposit = QStringLiteral("(Nova Data de Depósito)");
        // Situation 0 means none was chosen. For 2 only the deposit date counts, so a typed event
        // date does not fill the gap.
        QTest::newRow("no situation chosen") << 1 << "" << 0 << kDeposit << "" << kTyped << dateAndAlinea;
        QTest::newRow("deposit with its date") << 1 << "" << 2 << kDeposit << "" << QDate() << "";
        QTest::newRow("deposit without a date: another group's date does not count")
            << 1 << "" << 2 << QDate() << "" << kTyped << dateAndAlinea;
        QTest::newRow("return without alínea") << 2 << "" << 4 << QDate() << "" << kTyped << dateAndAlinea;
        QTest::newRow("return without date") << 2 << "" << 4 << QDate() << "12" << QDate() << dateAndAlinea;
        // A return to 4 needs an alínea and an event date, and with alínea 11 it also needs a new
        // deposit date.
        QTest::newRow("return 12 without new deposit") << 2 << "" << 4 << QDate() << "12" << kTyped << "";
        QTest::newRow("return 11 without new deposit") << 2 << "" << 4 << QDate() << "11" << kTyped << newDeposit;
        QTest::newRow("return 11 with new deposit") << 2 << "" << 4 << kNewDeposit << "11" << kTyped << "";
        // A second return (5) needs an alínea other than the one the cheque already has.
        QTest::newRow("second return, same alínea") << 4 << "12" << 5 << QDate() << "12" << kTyped << dateAndAlinea;
        QTest::newRow("second return, new alínea") << 4 << "12" << 5 << QDate() << "11" << kTyped << "";
        QTest::newRow("second return, no alínea") << 4 << "12" << 5 << QDate() << "" << kTyped << dateAndAlinea;
        QTest::newRow("other situation without date") << 2 << "" << 13 << kDeposit << "" << QDate() << dateAndAlinea;
        QTest::newRow("other situation with date") << 2 << "" << 3 << kDeposit << "" << kTyped << "";
    }
    void missingFieldsOfTheGroupShown()
    {
        QFETCH(int, previousSituation);
        QFETCH(QString, previousAlinea);
        QFETCH(int, newSituation);
        QFETCH(QDate, deposit);
        QFETCH(QString, alinea);
        QFETCH(QDate, eventDate);
        QFETCH(QString, missing);
        SituationChangeInput input;
        input.previous = State(previousSituation, QDate(), previousAlinea, 1);
        input.edited = State(newSituation, deposit, alinea, 1);
        input.eventDate = eventDate;
        QCOMPARE(MissingForSituationChange(input).value_or(QString()), missing);
    }

    void locationMoveIsReported()
    {
        // No event date is set here, so moving to 2 takes the deposit date as the event date.
        // Moving from location 1 to 3 sets the flag and reports the old location.
        SituationChangeInput input;
        input.previous = State(1, QDate(), QString(), 1);
        input.edited = State(2, kDeposit, QString(), 3);
        const SituationChangeResult result = ApplySituationChange(input);
        QVERIFY(result.locationChanged);
        QCOMPARE(result.previousLocation, 1);
        QCOMPARE(result.cheque.location, 3);
        QCOMPARE(result.history.eventDate, kDeposit);
    }
};

KESTRO_TEST(SituationHistoryTest)

#include "tst_SituationHistory.moc"
