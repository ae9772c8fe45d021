/*
 * Reads and writes the BANCO table inside a transaction the caller supplies, and turns bad input
 * or a duplicate number into a UserError for the operator. Names go through storedBankName before
 * any insert or update, so every write stores the trimmed, upper-cased text cut to
 * kBankNameLength. The lists come ordered by NUM_BANCO, and BankExists only tests whether
 * FindBankName found a row.
 */
#include "operations/BankRegistry.h"

#include "core/TextRules.h"
#include "core/UserError.h"

namespace kestro {

namespace {
QString storedBankName(const QString& name)
{
    // Trimming happens before the emptiness test, so a name of only blanks is refused like an
    // empty one. Upper-casing happens before the cut.
    const QString upper = UpperCaseForStorage(name.trimmed());
    if (upper.isEmpty())
        throw UserError(QStringLiteral("O nome do banco é obrigatório. Nada foi gravado."));
    return upper.left(kBankNameLength);
}
}  // namespace

int ParseBankNumber(const QString& typed)
{
    // Digits only, as StrToInt read them: no "+", no decimal point, no
    // digits of other scripts; a minus sign is let through to the key.
    const QString text = typed.trimmed();
    // Digits are checked only after one leading minus, so "-12" gives -12, while "-" alone leaves
    // nothing to check and "+12" or "1.5" fail HasOnlyDigits.
    const QStringView digits = text.startsWith(u'-') ? QStringView(text).mid(1) : QStringView(text);
    bool fits = false;
    // toInt reports overflow through fits, so a digit string beyond int's range, such as
    // "99999999999", is refused rather than wrapped.
    const int number = text.toInt(&fits);
    if (digits.isEmpty() || !HasOnlyDigits(digits) || !fits)
        throw UserError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(typed));
    return number;
}

bool BankExists(fb::Transaction& tx, int number) { return FindBankName(tx, number).has_value(); }

std::optional<QString> FindBankName(fb::Transaction& tx, int number)
{
    fb::Query q(tx, "select NOME_BANCO from BANCO where NUM_BANCO = :num");
    q.bind("num", number).execute();
    if (!q.next())
        return std::nullopt;
    return q.text("NOME_BANCO");
}

void AddBank(fb::Transaction& tx, int number, const QString& name)
{
    const QString stored = storedBankName(name);
    try {
        fb::Query q(tx, "insert into BANCO (NUM_BANCO, NOME_BANCO) values (:num, :nome)");
        q.bind("num", number).bind("nome", stored).execute();
    } catch (const fb::Error& e) {
        if (e.isDuplicateKey())
            throw UserError(QStringLiteral("Banco já cadastrado! Já existe um banco com o número %1; nada foi gravado.")
                                .arg(number));
        throw;
    }
}

void RenameBank(fb::Transaction& tx, int number, const QString& name)
{
    // The name is checked before the update, so an empty name is refused even for a number that no
    // bank has.
    const QString stored = storedBankName(name);
    fb::Query q(tx, "update BANCO set NOME_BANCO = :nome where NUM_BANCO = :num");
    q.bind("nome", stored).bind("num", number).execute();
    if (q.rowsAffected() == 0)
        throw UserError(QStringLiteral("Banco Não Cadastrado!"));
}

QList<int> BankNumbers(fb::Transaction& tx)
{
    QList<int> numbers;
    fb::Query q(tx, "select NUM_BANCO from BANCO order by NUM_BANCO");
    q.execute();
    while (q.next())
        numbers.append(q.integer("NUM_BANCO"));
    return numbers;
}

QStringList BankNames(fb::Transaction& tx)
{
    QStringList names;
    fb::Query q(tx, "select NOME_BANCO from BANCO order by NUM_BANCO");
    q.execute();
    while (q.next())
        names.append(q.text("NOME_BANCO"));
    return names;
}

QList<BankRow> BanksNamed(fb::Transaction& tx, const QString& name)
{
    QList<BankRow> banks;
    // The name is bound as given, not upper-cased or cut, so it matches only text already in its
    // stored form.
    fb::Query q(tx, "select NUM_BANCO, NOME_BANCO from BANCO where NOME_BANCO = :nome order by NUM_BANCO");
    q.bind("nome", name).execute();
    while (q.next())
        banks.append({q.integer("NUM_BANCO"), q.text("NOME_BANCO")});
    return banks;
}

}  // namespace kestro
