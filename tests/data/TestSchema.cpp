/*
 * Checks the database schema against the text listings in ExpectedSchema.h: columns, named
 * indexes, primary keys and foreign keys. Each is read from the system tables into one line per
 * item and compared as a sorted list, so the order of a listing never matters. Several tests first
 * take a fresh TestDatabase back to an older shape by dropping or narrowing objects. They then run
 * startDataModule and stopDataModule and check that the current shape returns with the data kept,
 * and that a second run changes nothing. Others check the seeded rows, the column-size table and
 * the SQL script splitter.
 */
#include "ExpectedSchema.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "core/Clock.h"
#include "data/ColumnSizes.h"
#include "data/Schema.h"
#include "data/Transactions.h"

#include <QSet>
#include <QTest>

using namespace kestro;

namespace {

// Turns an expected listing into comparable lines: the text is decoded as Latin-1, blank lines are
// dropped and runs of spaces collapse, so "  CLIENTE   NOME  X " becomes "CLIENTE NOME X" and the
// layout of the constants does not matter.
QStringList lines(const char* text)
{
    QStringList out;
    for (const QString& l : QString::fromLatin1(text).split(u'\n'))
        if (!l.trimmed().isEmpty())
            out.append(l.simplified());
    return out;
}

// Names a column type from its system-table codes the way the listings write it. Types 8 and 16
// with a negative scale are scaled numerics: precision 15 with scale -2 gives NUMERIC(15,2), and
// with scale 0 they are INTEGER and BIGINT. CHAR and VARCHAR use the character count, not the byte
// length, so the character set does not change the line. An unlisted code falls to
// TYPEtype/subtype/length, which shows up in a failed comparison instead of passing as a known
// type.
QString typeName(int type, int subType, int length, int precision, int scale, int charLength)
{
    switch (type) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("INTEGER");
    case 16:
        return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("BIGINT");
    case 27:
        return QStringLiteral("DOUBLE");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(charLength);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(charLength);
    default:
        return QStringLiteral("TYPE%1/%2/%3").arg(type).arg(subType).arg(length);
    }
}

// Every column of the database's own tables as "TABLE COLUMN TYPE [NN]", the
// form of kExpectedColumns, sorted.
QStringList ColumnLines(fb::Attachment& attachment)
{
    // Only tables with no system flag are listed; NN comes from the column's own null flag, taken
    // as 0 when unset.
    QStringList lines = RunInTransaction(attachment, fb::TxMode::Read, [](fb::Transaction& tx) {
        fb::Query q(tx, R"(
            select trim(rf.RDB$RELATION_NAME) as TBL, trim(rf.RDB$FIELD_NAME) as COL,
                   f.RDB$FIELD_TYPE as FTYPE, f.RDB$FIELD_SUB_TYPE as SUBTYPE, f.RDB$FIELD_LENGTH as LEN,
                   f.RDB$FIELD_PRECISION as PREC, f.RDB$FIELD_SCALE as SCALE,
                   f.RDB$CHARACTER_LENGTH as CHARLEN, coalesce(rf.RDB$NULL_FLAG, 0) as NN
            from RDB$RELATION_FIELDS rf
            join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
            join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME
            where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0
            order by rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION)");
        QStringList out;
        q.execute();
        while (q.next()) {
            QString line = q.text("TBL") + u' ' + q.text("COL") + u' '
                + typeName(q.integer("FTYPE"), q.integer("SUBTYPE"), q.integer("LEN"), q.integer("PREC"),
                           q.integer("SCALE"), q.integer("CHARLEN"));
            if (q.integer("NN"))
                line += QStringLiteral(" NN");
            out.append(line);
        }
        return out;
    });
    // A column that is dropped and added again moves to the end of its table; sorting keeps its
    // new position from affecting the comparison.
    lines.sort();
    return lines;
}

}  // namespace

// Each test builds its own TestDatabase, so the downgrades one test makes never reach another.
class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void columnsMatchTheDataDictionary()
    {
        test::TestDatabase db;
        QStringList expected = lines(kExpectedColumns);
        expected.sort();
        QCOMPARE(ColumnLines(db.attachment()), expected);
    }

    // A station's database made before the telephone columns, the identity
    // card and the company's CEP were widened: opening it widens them in
    // place, keeps every value, and changes nothing the second time.
    void olderDatabaseGetsTheWiderTelephoneColumns()
    {
        test::TestDatabase db;
        // Each entry is a column as an older database had it. It is dropped and added again with
        // the narrow type, which also leaves it nullable and at the end of its table.
        const QList<QPair<QString, QString>> narrowed = {
            {"CLIENTE", "FONE1 VARCHAR(13)"},
            {"CLIENTE", "FONE2 VARCHAR(13)"},
            {"P_FISICA", "FONE_TRABALHO VARCHAR(13)"},
            {"REFERENCIA", "FONE VARCHAR(13)"},
            {"EMPRESA", "TELEFONE VARCHAR(12)"},
            {"EMPRESA", "FAX CHAR(10)"},
            {"P_FISICA", "CI CHAR(10)"},
            {"EMPRESA", "CEP VARCHAR(8)"},
        };
        for (const auto& [table, column] : narrowed) {
            db.exec(QStringLiteral("alter table %1 drop %2").arg(table, column.section(u' ', 0, 0)));
            db.exec(QStringLiteral("alter table %1 add %2").arg(table, column));
        }
        // Builds the expected old listing. The trailing space in name keeps CLIENTE FONE1 from
        // matching a longer column name. The replacement line carries no NN, matching the re-added
        // nullable column.
        QStringList old = lines(kExpectedColumns);
        for (const auto& [table, column] : narrowed) {
            const QString name = table + u' ' + column.section(u' ', 0, 0) + u' ';
            for (QString& line : old)
                if (line.startsWith(name))
                    line = table + u' ' + column;
        }
        old.sort();
        QCOMPARE(ColumnLines(db.attachment()), old);

        // The values fit the narrow sizes: '(19)3456-7890' is 13 characters for VARCHAR(13),
        // '3456-7890' is 9 stored in CHAR(10) and so padded by one space, '284567893' is 9 for
        // CHAR(10) and '14025700' is 8 for VARCHAR(8).
        const int client = db.exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, FONE1, FONE2) "
                                   "values (1, 'JOAO', '52998224725', '(19)3456-7890', null) returning CD_CLIENTE")
                               .toInt();
        db.exec("insert into P_FISICA (CD_CLIENTE, FONE_TRABALHO, CI) values (:c, '(11)2345-6789', '284567893')",
                {{"c", client}});
        db.exec("insert into EMPRESA (CDEMPRESA, NOMEFANTASIA, TELEFONE, FAX, CEP) "
                "values (1, 'POSTO', '1934567890', '3456-7890', '14025700')");

        // Another station is still working on the clients.
        auto other = fb::Attachment::open(db.params());
        fb::Transaction otherTx(*other, fb::TxMode::Read);
        fb::Query reading(otherTx, "select FONE1 from CLIENTE");
        reading.execute();
        QVERIFY(reading.next());

        // Starting and stopping the data module runs the upgrade the way the program's opening of
        // a database does.
        db.startDataModule();
        db.stopDataModule();
        QStringList expected = lines(kExpectedColumns);
        expected.sort();
        QCOMPARE(ColumnLines(db.attachment()), expected);
        // The widened columns must end up in the same character set as NOME, a column that was
        // never narrowed.
        const auto charSet = [&](const char* table, const char* column) {
            return db
                .exec("select f.RDB$CHARACTER_SET_ID from RDB$RELATION_FIELDS rf "
                      "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                      "where rf.RDB$RELATION_NAME = :t and rf.RDB$FIELD_NAME = :c",
                      {{"t", QString::fromLatin1(table)}, {"c", QString::fromLatin1(column)}})
                .toInt();
        };
        QCOMPARE(charSet("CLIENTE", "FONE1"), charSet("CLIENTE", "NOME"));
        QCOMPARE(charSet("EMPRESA", "FAX"), charSet("CLIENTE", "NOME"));

        QCOMPARE(db.exec("select FONE1 from CLIENTE").toString(), QStringLiteral("(19)3456-7890"));
        QCOMPARE(db.exec("select FONE_TRABALHO from P_FISICA").toString(), QStringLiteral("(11)2345-6789"));
        QCOMPARE(db.exec("select TELEFONE from EMPRESA").toString(), QStringLiteral("1934567890"));
        QCOMPARE(db.exec("select FAX from EMPRESA").toString(), QStringLiteral("3456-7890"));  // no CHAR padding
        QCOMPARE(db.exec("select CI from P_FISICA").toString(), QStringLiteral("284567893"));
        QCOMPARE(db.exec("select CEP from EMPRESA").toString(), QStringLiteral("14025700"));
        // These values are longer than the old sizes allowed: 12 characters against CHAR(10), 9
        // against VARCHAR(8) and 14 against VARCHAR(13). They can only be stored once the widening
        // has taken effect.
        db.exec("update P_FISICA set CI = '28.456.789-3'");
        QCOMPARE(db.exec("select CI from P_FISICA").toString(), QStringLiteral("28.456.789-3"));
        db.exec("update EMPRESA set CEP = '14025-700'");
        QCOMPARE(db.exec("select CEP from EMPRESA").toString(), QStringLiteral("14025-700"));
        db.exec("update CLIENTE set FONE2 = '(19)99876-5432'");
        QCOMPARE(db.exec("select FONE2 from CLIENTE").toString(), QStringLiteral("(19)99876-5432"));
        otherTx.commit();

        // Up to date: nothing more to do.
        UpgradeSchema(db.attachment());
        QCOMPARE(ColumnLines(db.attachment()), expected);
        QCOMPARE(db.exec("select FONE1 from CLIENTE").toString(), QStringLiteral("(19)3456-7890"));
    }

    // The consultation log searched over every user has an index of its own,
    // which a database made before it gets when the program opens it.
    void olderDatabaseGetsTheConsultationTimeIndex()
    {
        test::TestDatabase db;
        const auto hasIndex = [&] {
            return db.exec("select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IDX_RELATORIO_HCONSULTA'").toInt();
        };
        // The fresh database already has the index; dropping it gives the older shape that the
        // opening must repair, and the segment check confirms the rebuilt index is on H_CONSULTA.
        QCOMPARE(hasIndex(), 1);
        db.exec("drop index IDX_RELATORIO_HCONSULTA");
        QCOMPARE(hasIndex(), 0);
        db.startDataModule();
        db.stopDataModule();
        QCOMPARE(hasIndex(), 1);
        const QString segment = db.exec("select trim(RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS "
                                        "where RDB$INDEX_NAME = 'IDX_RELATORIO_HCONSULTA'")
                                    .toString();
        QCOMPARE(segment, QStringLiteral("H_CONSULTA"));
    }

    // The return reasons and the diesel price's history columns come to an
    // older database when it is opened, whole, and only once.
    void olderDatabaseGetsTheReturnReasonsAndThePriceHistory()
    {
        test::TestDatabase db;
        // Removes the reasons table and both history columns together, so a single opening has to
        // add the table with its rows and the columns as well.
        db.exec("drop table MOTIVO_DEVOLUCAO");
        db.exec("alter table PRECO_DIESEL drop DT_REGISTRO, drop CD_USUARIO");
        db.startDataModule();
        db.stopDataModule();
        const auto reasons = [&] { return db.exec("select count(*) from MOTIVO_DEVOLUCAO").toInt(); };
        // The first opening fills the new table with the shipped reasons; the count is kept to
        // show that a second opening adds none.
        const int shipped = reasons();
        QCOMPARE(shipped, 30);
        // Accented text must come back exactly as written.
        QCOMPARE(db.exec("select DESCRICAO from MOTIVO_DEVOLUCAO where ALINEA = '11'").toString(),
                 QStringLiteral("Cheque sem fundos - 1ª apresentação"));
        QCOMPARE(db.exec("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PRECO_DIESEL' "
                         "and RDB$FIELD_NAME in ('DT_REGISTRO', 'CD_USUARIO')")
                     .toInt(),
                 2);
        db.startDataModule();
        db.stopDataModule();
        QCOMPARE(reasons(), shipped);
    }

    // The consultations search by cheque number, account, branch, alínea and
    // city, and the type-ahead lists read clients in their order: a new
    // database has those indexes, and an older one gets them when it is
    // opened.
    void olderDatabaseGetsTheSearchIndexes()
    {
        test::TestDatabase db;
        // Lists each segment of the seven search indexes as "NAME TABLE COLUMN", ordered by index
        // name and then segment position, so a two-column index gives two lines in key order.
        const auto searchIndexes = [&] {
            return RunInTransaction(db.attachment(), fb::TxMode::Read, [](fb::Transaction& tx) {
                fb::Query q(tx, R"(
                    select trim(i.RDB$INDEX_NAME) as NAME, trim(i.RDB$RELATION_NAME) as TBL, trim(s.RDB$FIELD_NAME) as COL
                    from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME
                    where i.RDB$INDEX_NAME in ('IDX_CHEQUE_NUM_CHEQUE', 'IDX_CHEQUE_NUM_CONTA',
                        'IDX_CHEQUE_NUM_AGENCIA', 'IDX_CHEQUE_ALINEA', 'IDX_CLIENTE_CIDADE',
                        'IDX_CLIENTE_NOME_CODIGO', 'IDX_CLIENTE_DOC_CODIGO')
                    order by i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION)");
                q.execute();
                QStringList found;
                while (q.next())
                    found << q.text("NAME") + u' ' + q.text("TBL") + u' ' + q.text("COL");
                return found;
            });
        };
        // In the index's name order, each index's columns in their order.
        const QStringList expected = {
            "IDX_CHEQUE_ALINEA CHEQUE ALINEA",
            "IDX_CHEQUE_NUM_AGENCIA CHEQUE NUM_AGENCIA",
            "IDX_CHEQUE_NUM_CHEQUE CHEQUE NUM_CHEQUE",
            "IDX_CHEQUE_NUM_CONTA CHEQUE NUM_CONTA",
            "IDX_CLIENTE_CIDADE CLIENTE CIDADE",
            "IDX_CLIENTE_DOC_CODIGO CLIENTE CPF_CNPJ",
            "IDX_CLIENTE_DOC_CODIGO CLIENTE CD_CLIENTE",
            "IDX_CLIENTE_NOME_CODIGO CLIENTE NOME",
            "IDX_CLIENTE_NOME_CODIGO CLIENTE CD_CLIENTE",
        };
        QCOMPARE(searchIndexes(), expected);

        // Drops five of the seven. The two left, on NUM_CONTA and NUM_AGENCIA, have one segment
        // each, so the 9 lines fall to 2 (9 minus 1+1+1+2+2).
        for (const char* name : {"IDX_CHEQUE_NUM_CHEQUE", "IDX_CHEQUE_ALINEA", "IDX_CLIENTE_CIDADE",
                                 "IDX_CLIENTE_NOME_CODIGO", "IDX_CLIENTE_DOC_CODIGO"})
            db.exec(QStringLiteral("drop index %1").arg(QLatin1String(name)));
        QCOMPARE(searchIndexes().size(), 2);

        db.startDataModule();
        db.stopDataModule();
        QCOMPARE(searchIndexes(), expected);
    }

    // The forms' limits and the checks before writing read the table of
    // column sizes: it must say what the database holds.
    void columnSizesAreTheDatabases()
    {
        test::TestDatabase db;
        // Looks up the character length of every AllColumnSizes entry in one read transaction. An
        // entry fails when the result is not a valid value or differs from the table, and the
        // message names the table, the column and both sizes.
        RunInTransaction(db.attachment(), fb::TxMode::Read, [](fb::Transaction& tx) {
            for (const ColumnSize& c : AllColumnSizes()) {
                fb::Query q(tx,
                            "select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf "
                            "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                            "where rf.RDB$RELATION_NAME = :tbl and rf.RDB$FIELD_NAME = :col");
                q.bind("tbl", QString::fromLatin1(c.table)).bind("col", QString::fromLatin1(c.column));
                const QVariant size = q.scalar();
                QVERIFY2(size.isValid() && size.toInt() == c.size,
                         qPrintable(QStringLiteral("%1.%2: %3 in the table, %4 in the database")
                                        .arg(QLatin1String(c.table), QLatin1String(c.column))
                                        .arg(c.size)
                                        .arg(size.toString())));
            }
        });
    }

    void namedIndexesMatchWithTheirDirection()
    {
        test::TestDatabase db;
        // Gathers the user indexes whose names start with INDX, one line per index. The first
        // segment writes "NAME TABLE ASC|DESC COL" and each later one adds ",COL", so a descending
        // index on A then B reads "NAME T DESC A,B". The map's values come out in name order.
        const QStringList actual = RunInTransaction(db.attachment(), fb::TxMode::Read, [](fb::Transaction& tx) {
            fb::Query q(tx, R"(
                select trim(i.RDB$INDEX_NAME) as NAME, trim(i.RDB$RELATION_NAME) as TBL,
                       coalesce(i.RDB$INDEX_TYPE, 0) as DESCENDING, trim(s.RDB$FIELD_NAME) as COL
                from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME
                where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 and i.RDB$INDEX_NAME starting with 'INDX'
                order by i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION)");
            QMap<QString, QString> byName;
            q.execute();
            while (q.next()) {
                QString& line = byName[q.text("NAME")];
                if (line.isEmpty())
                    line = q.text("NAME") + u' ' + q.text("TBL") + (q.integer("DESCENDING") ? " DESC " : " ASC ")
                        + q.text("COL");
                else
                    line += u',' + q.text("COL");
            }
            return byName.values();
        });
        // The cheque-key indexes of the history tables are ours, beyond the named set.
        QSet<QString> extra;
        QStringList named;
        // Lines starting with INDX, containing "_CHEQUE " and ending in the four cheque-key
        // columns in that order are set aside by their table and compared as a set. Every other
        // line must match the listing exactly.
        for (const QString& l : actual) {
            if (l.contains(QLatin1String("_CHEQUE ")) && l.startsWith(QLatin1String("INDX"))
                && l.endsWith(QLatin1String("CD_CLIENTE_EMITENTE,CD_CLIENTE_PORTADOR,NUM_CHEQUE,NUM_BANCO")))
                extra.insert(l.section(u' ', 1, 1));
            else
                named.append(l);
        }
        QStringList expected = lines(kExpectedIndexes);
        named.sort();
        expected.sort();
        QCOMPARE(named, expected);
        QCOMPARE(extra, (QSet<QString>{"HISTORICO_CHEQUE", "HISTORICO_LOCAL", "DESPESA", "QUITACAO"}));
    }

    void keysMatch()
    {
        test::TestDatabase db;
        // Builds one line per constraint of the given type. A primary key's columns are joined
        // with commas, as "TABLE A,B"; a foreign key's line is "TABLE COLUMN PARENT", where PARENT
        // is the table that holds the unique constraint it references.
        auto constraintColumns = [&](const char* type) {
            return RunInTransaction(db.attachment(), fb::TxMode::Read, [&](fb::Transaction& tx) {
                fb::Query q(tx, R"(
                    select trim(c.RDB$RELATION_NAME) as TBL, trim(s.RDB$FIELD_NAME) as COL,
                           trim(c.RDB$CONSTRAINT_NAME) as CNAME,
                           (select trim(p.RDB$RELATION_NAME) from RDB$REF_CONSTRAINTS rc
                              join RDB$RELATION_CONSTRAINTS p on p.RDB$CONSTRAINT_NAME = rc.RDB$CONST_NAME_UQ
                             where rc.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME) as PARENT
                    from RDB$RELATION_CONSTRAINTS c
                    join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME
                    where c.RDB$CONSTRAINT_TYPE = :type
                    order by c.RDB$CONSTRAINT_NAME, s.RDB$FIELD_POSITION)");
                q.bind("type", QString::fromLatin1(type)).execute();
                QMap<QString, QString> byConstraint;
                while (q.next()) {
                    QString& line = byConstraint[q.text("CNAME")];
                    if (q.isNull("PARENT")) {
                        line = line.isEmpty() ? q.text("TBL") + u' ' + q.text("COL") : line + u',' + q.text("COL");
                    } else {
                        line = q.text("TBL") + u' ' + q.text("COL") + u' ' + q.text("PARENT");
                    }
                }
                QStringList out = byConstraint.values();
                out.sort();
                return out;
            });
        };
        QStringList pk = lines(kExpectedPrimaryKeys);
        QStringList fk = lines(kExpectedForeignKeys);
        pk.sort();
        fk.sort();
        QCOMPARE(constraintColumns("PRIMARY KEY"), pk);
        QCOMPARE(constraintColumns("FOREIGN KEY"), fk);
    }

    void initialRowsMakeAUsableDatabase()
    {
        test::TestDatabase db;
        // A fresh database holds one TRANSFERENCIA row marked closed with a last date before
        // today, one DIAS row with positive periods, one location, one positive diesel price and
        // no users.
        QCOMPARE(db.exec("select count(*) from TRANSFERENCIA").toInt(), 1);
        QCOMPARE(db.exec("select FECHOU_CAIXA from TRANSFERENCIA").toString(), QStringLiteral("S"));
        QVERIFY(db.exec("select ULT_DATA from TRANSFERENCIA").toDate() < Today());
        QCOMPARE(db.exec("select count(*) from DIAS where CD_DIAS = 1 and DIAS_DEVOL1 > 0 and DIAS_EMCOMP > 0 "
                         "and DIAS_MAXADEP > 0 and HR_COMP_CHQ is not null")
                     .toInt(),
                 1);
        QCOMPARE(db.exec("select count(*) from LOCAL where CD_LOCAL = 1").toInt(), 1);
        QCOMPARE(db.exec("select count(*) from USUARIO").toInt(), 0);
        QCOMPARE(db.exec("select count(*) from PRECO_DIESEL where PRECO > 0").toInt(), 1);
        QVERIFY(db.exec("select count(*) from BANCO").toInt() >= 20);
        QCOMPARE(db.exec("select NOME_BANCO from BANCO where NUM_BANCO = 104").toString(),
                 QStringLiteral("CAIXA ECONOMICA FEDERAL"));

        // Situations 1 to 13, with the blocking effect a station expects.
        const QMap<int, QString> expected = {{1, "SEM AÇÃO"},     {2, "SEM AÇÃO"},     {3, "SEM AÇÃO"},
                                             {4, "BLOQUEAR"},     {5, "BLOQUEAR"},     {6, "BLOQUEAR"},
                                             {7, "DESBLOQUEAR"},  {8, "DESBLOQUEAR"},  {9, "SEM AÇÃO"},
                                             {10, "DESBLOQUEAR"}, {11, "DESBLOQUEAR"}, {12, "SEM AÇÃO"},
                                             {13, "BLOQUEAR"}};
        const QMap<int, QString> names = {{1, "A Depositar"},    {2, "Em Compensação"}, {4, "Devolvido1"},
                                          {5, "Devolvido2"},     {6, "Protestado"},     {7, "Pg Depois Devol"},
                                          {8, "Pg Depois Prot"}, {9, "Em Quitação"},    {13, "Sem Solução"}};
        QCOMPARE(db.exec("select count(*) from SITUACAO").toInt(), 13);
        // Each of the 13 situations is checked for its effect and for a non-empty name; the exact
        // names are checked only for the codes listed in names.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QCOMPARE(db.exec("select RESULTA from SITUACAO where CD_SITUACAO = :c", {{"c", it.key()}}).toString(),
                     it.value());
            QVERIFY(
                !db.exec("select NOME from SITUACAO where CD_SITUACAO = :c", {{"c", it.key()}}).toString().isEmpty());
        }
        for (auto it = names.begin(); it != names.end(); ++it)
            QCOMPARE(db.exec("select NOME from SITUACAO where CD_SITUACAO = :c", {{"c", it.key()}}).toString(),
                     it.value());
    }

    void scriptSplitterHonoursSetTerm()
    {
        // The script mixes a comment line, a blank line and a SET TERM block. The comment and SET
        // TERM lines yield no statement and each terminator is removed. While ^ is the terminator,
        // the semicolons inside the trigger body do not split it, which gives three statements.
        const QStringList s = SplitSqlScript(
            QStringLiteral("-- comment\nCREATE TABLE A (X INTEGER);\n\nSET TERM ^ ;\nCREATE TRIGGER T FOR A AS\n"
                           "BEGIN NEW.X = 1; END^\nSET TERM ; ^\nINSERT INTO A VALUES (1);\n"));
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0], QStringLiteral("CREATE TABLE A (X INTEGER)"));
        QVERIFY(s[1].startsWith(QLatin1String("CREATE TRIGGER T")));
        QVERIFY(s[1].endsWith(QLatin1String("END")));
        QCOMPARE(s[2], QStringLiteral("INSERT INTO A VALUES (1)"));
    }
};

KESTRO_TEST(TestSchema)
#include "TestSchema.moc"
