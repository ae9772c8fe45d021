/*
 * Checks that access levels, entry roles and person kinds each turn into their short code and back
 * again, and that a code not belonging exactly to a type is refused. It also checks that logging
 * out of a Session clears the user, the access level and the cash date but keeps the diesel price.
 */
#include "support/TestMain.h"

#include "core/Codes.h"
#include "core/Session.h"

#include <QTest>

using namespace kestro;

class CodesTest : public QObject {
    Q_OBJECT

private slots:
    void eachValueHasItsCodeAndComesBackFromIt()
    {
        const QList<QPair<AccessLevel, QString>> levels = {{AccessLevel::Manager, "GR"},
                                                           {AccessLevel::User, "US"},
                                                           {AccessLevel::Cashier, "CX"}};
        for (const auto& [level, code] : levels) {
            QCOMPARE(ToCode(level), code);
            QCOMPARE(AccessLevelFromCode(code), level);
        }
        const QList<QPair<EntryRole, QString>> roles = {{EntryRole::Drawer, "E"}, {EntryRole::Bearer, "P"}};
        for (const auto& [role, code] : roles) {
            QCOMPARE(ToCode(role), code);
            QCOMPARE(EntryRoleFromCode(code), role);
        }
        const QList<QPair<PersonKind, QString>> kinds = {{PersonKind::Natural, "F"}, {PersonKind::Company, "J"}};
        for (const auto& [kind, code] : kinds) {
            QCOMPARE(ToCode(kind), code);
            QCOMPARE(PersonKindFromCode(code), kind);
        }
    }

    // A code none of the type's is refused, never taken for the nearest one.
    void unknownCodesAreRefused_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Matching is exact: lower case, surrounding blanks and extra letters are neither trimmed
        // nor folded into a known code.
        QTest::newRow("lower case") << "gr"
                                    << "e"
                                    << "f";
        QTest::newRow("padded") << "CX "
                                << " P"
                                << "J ";
        // Each column gets a code that is valid for a different type, which shows that each type
        // accepts only its own codes.
        QTest::newRow("another type's") << "F"
                                        << "GR"
                                        << "E";
        QTest::newRow("longer") << "CXX"
                                << "EP"
                                << "FJ";
    }
    void unknownCodesAreRefused()
    {
        QFETCH(QString, level);
        QFETCH(QString, role);
        QFETCH(QString, kind);
        // A refused code yields a result that tests false.
        QVERIFY(!AccessLevelFromCode(level));
        QVERIFY(!EntryRoleFromCode(role));
        QVERIFY(!PersonKindFromCode(kind));
    }

    void aLogoutLeavesOnlyTheDieselPrice()
    {
        Session session;
        QVERIFY(!session.isLoggedIn());
        // The diesel price is set before logging in, so its survival shows that logOut does not
        // reset it along with the user data.
        session.setDieselPrice(6.09);
        session.logIn(7, "CARLA", AccessLevel::Cashier);
        session.setCashDate(QDate(2026, 12, 10));
        QVERIFY(session.isLoggedIn());
        QCOMPARE(session.userCode(), 7);
        QCOMPARE(session.accessLevel(), AccessLevel::Cashier);

        session.logOut();
        QVERIFY(!session.isLoggedIn());
        QCOMPARE(session.userCode(), 0);
        QVERIFY(session.userName().isEmpty());
        QVERIFY(!session.accessLevel());
        // logOut also drops the cash date set after logging in, leaving an invalid QDate.
        QVERIFY(!session.cashDate().isValid());
        QCOMPARE(session.dieselPrice(), 6.09);
    }
};

KESTRO_TEST(CodesTest)

#include "tst_Codes.moc"
