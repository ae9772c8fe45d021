#include "support/TestMain.h"

#include "core/Phones.h"

#include <QTest>

using namespace kestro;

class PhonesTest : public QObject {
    Q_OBJECT

private slots:
    void normalizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused

        QTest::newRow("mobile, digits only") << "19987654321"
                                             << "(19)98765-4321";
        QTest::newRow("mobile, written out") << "(19)99876-5432"
                                             << "(19)99876-5432";
        QTest::newRow("mobile, with blanks") << "(19) 99876 5432"
                                             << "(19)99876-5432";
        QTest::newRow("mobile, trunk zero") << "(019) 99876-5432"
                                            << "(19)99876-5432";
        QTest::newRow("landline, digits only") << "1934567890"
                                               << "(19)3456-7890";
        QTest::newRow("landline, written out") << "(19)3456-7890"
                                               << "(19)3456-7890";
        QTest::newRow("landline, dots") << "19.3456.7890"
                                        << "(19)3456-7890";
        QTest::newRow("landline, trunk zero") << "01934567890"
                                              << "(19)3456-7890";
        QTest::newRow("blanks around") << "  11 2345-6789 "
                                       << "(11)2345-6789";
        // A mobile that lost its ninth digit, as the old mask stored it.
        QTest::newRow("eight digits beginning with 9") << "(19)9876-5432"
                                                       << "";
        QTest::newRow("nine digits not beginning with 9") << "(19)39876-5432"
                                                          << "";
        QTest::newRow("landline beginning with 1") << "(19)1456-7890"
                                                   << "";
        QTest::newRow("zero in the DDD") << "(10)3456-7890"
                                         << "";
        QTest::newRow("no DDD") << "3456-7890"
                                << "";
        QTest::newRow("too many digits") << "199876543210"
                                         << "";
        QTest::newRow("letters") << "(19)3456-789O"
                                 << "";
        QTest::newRow("plus sign") << "+55 19 99876-5432"
                                   << "";
        QTest::newRow("half typed") << "(19)3456-78"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void normalizes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<QString> phone = NormalizePhone(typed);
        QCOMPARE(phone.value_or(QString()), stored);
        QCOMPARE(PhoneForStorage(typed), stored);
        QCOMPARE(PhoneProblem(typed, QStringLiteral("Fone")).has_value(), !phone && !typed.isEmpty());
        if (phone) {
            QVERIFY(phone->size() <= kPhoneLength);
            QCOMPARE(NormalizePhone(*phone), phone);  // the stored form is itself a telephone
        }
    }

    void problemNamesTheField()
    {
        QCOMPARE(PhoneProblem(QStringLiteral("123"), QStringLiteral("Fone Trabalho")),
                 std::optional<QString>(
                     QStringLiteral("O telefone do campo \"Fone Trabalho\" não é válido. Digite o DDD e o número, "
                                    "como (19)3456-7890 ou, para celular, (19)99876-5432.")));
        QCOMPARE(PhoneProblem(QStringLiteral("   "), QStringLiteral("Fone")), std::nullopt);
    }
};

KESTRO_TEST(PhonesTest)

#include "tst_Phones.moc"
