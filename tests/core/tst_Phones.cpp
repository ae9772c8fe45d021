/*
 * Checks NormalizePhone and the helpers built on it, which turn a typed telephone into the stored
 * form (DD)NNNN-NNNN or (DD)NNNNN-NNNN. PhoneForStorage returns that form or an empty string.
 * PhoneProblem returns a message naming the field only when something was typed that cannot be
 * normalized. One table drives all three, and each stored form must also fit kPhoneLength and
 * normalize to itself.
 */
#include "support/TestMain.h"

#include "core/Phones.h"

#include <QTest>

using namespace kestro;

class PhonesTest : public QObject {
    Q_OBJECT

private slots:
    // Rows expect parentheses, blanks, dots, hyphens and en dashes to be ignored, and a trunk 0
    // before the DDD or a country code 55 to be dropped. What remains must be a valid DDD followed
    // by nine digits starting with 9, or eight digits starting with 2 to 5.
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
        // 01934567890 has eleven digits, but with the leading 0 dropped it is the ten-digit
        // landline.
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
        // A DDD with a zero digit is refused.
        QTest::newRow("zero in the DDD") << "(10)3456-7890"
                                         << "";
        QTest::newRow("no DDD") << "3456-7890"
                                << "";
        // Twelve digits with no leading 0 or 55 to drop are too many.
        QTest::newRow("too many digits") << "199876543210"
                                         << "";
        QTest::newRow("letters") << "(19)3456-789O"
                                 << "";
        // As a contact list or a word processor gives it.
        QTest::newRow("country code with plus") << "+55 19 99876-5432"
                                                << "(19)99876-5432";
        QTest::newRow("country code with plus, written out") << "+55 (19) 3456-7890"
                                                             << "(19)3456-7890";
        // Thirteen digits starting with 55 drop it and leave the eleven-digit mobile.
        QTest::newRow("country code, digits only") << "5519998765432"
                                                   << "(19)99876-5432";
        QTest::newRow("country code, landline") << "55 11 2345 6789"
                                                << "(11)2345-6789";
        QTest::newRow("en dash") << QStringLiteral("(19) 99876\u20135432") << "(19)99876-5432";
        QTest::newRow("country code and en dash") << QStringLiteral("+55 19 3456\u20137890") << "(19)3456-7890";
        // 55 is also Santa Maria's DDD: without a whole number after it, it is one.
        QTest::newRow("DDD 55 landline") << "(55) 3234-5678"
                                         << "(55)3234-5678";
        // Eleven digits: dropping 55 would leave only nine, too few for a DDD and a number, so 55
        // stays as the DDD.
        QTest::newRow("DDD 55 mobile") << "55999876543"
                                       << "(55)99987-6543";
        QTest::newRow("another country") << "+1 212 555 0100"
                                         << "";
        // A plus is accepted only as +55 at the start; before another code or inside the number it
        // gets the phone refused.
        QTest::newRow("plus alone") << "+19 99876-5432"
                                    << "";
        QTest::newRow("plus inside") << "19 +99876-5432"
                                     << "";
        // Area codes Anatel never assigned.
        QTest::newRow("DDD 23") << "(23) 99876-5432"
                                << "";
        QTest::newRow("DDD 20") << "(20)3456-7890"
                                << "";
        QTest::newRow("DDD 36") << "3634567890"
                                << "";
        QTest::newRow("DDD 52") << "(52)99876-5432"
                                << "";
        // Unlike the rows above, DDD 99 is accepted.
        QTest::newRow("DDD 99") << "(99)3456-7890"
                                << "(99)3456-7890";
        // Eight digits are a landline, which begins with 2 to 5.
        QTest::newRow("landline beginning with 5") << "(19)5456-7890"
                                                   << "(19)5456-7890";
        QTest::newRow("eight digits beginning with 6") << "(19)6456-7890"
                                                       << "";
        QTest::newRow("eight digits beginning with 8") << "(19)8765-4321"
                                                       << "";
        // Seven digits after the DDD fit neither length.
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
        // value_or turns a refusal into the empty string the table uses for it, so NormalizePhone
        // and PhoneForStorage are held to the same column.
        QCOMPARE(phone.value_or(QString()), stored);
        QCOMPARE(PhoneForStorage(typed), stored);
        // A problem is expected exactly when the text is non-empty yet refused; empty input raises
        // none.
        QCOMPARE(PhoneProblem(typed, QStringLiteral("Fone")).has_value(), !phone && !typed.isEmpty());
        if (phone) {
            QVERIFY(phone->size() <= kPhoneLength);
            QCOMPARE(NormalizePhone(*phone), phone);  // the stored form is itself a telephone
        }
    }

    void problemNamesTheField()
    {
        // The message quotes the field name as given, blank included.
        QCOMPARE(PhoneProblem(QStringLiteral("123"), QStringLiteral("Fone Trabalho")),
                 std::optional<QString>(
                     QStringLiteral("O telefone do campo \"Fone Trabalho\" não é válido. Digite o DDD e o número, "
                                    "como (19)3456-7890 ou, para celular, (19)99876-5432.")));
        // Blanks alone count as nothing typed, so no problem is reported.
        QCOMPARE(PhoneProblem(QStringLiteral("   "), QStringLiteral("Fone")), std::nullopt);
    }
};

KESTRO_TEST(PhonesTest)

#include "tst_Phones.moc"
