#pragma once

#include "data/Config.h"
#include "data/Firebird.h"
#include "data/Tdtm.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kestro::test {

// A real embedded Firebird database for one test. The schema and initial
// rows are built once per test program into a template file; each
// TestDatabase copies that file, so every test starts clean and fast.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    const QString& path() const { return m_path; }
    // A KESTRO.INI pointing at this database, written beside it.
    const QString& iniPath() const { return m_iniPath; }
    KestroConfig config() const;
    fb::ConnectParams params() const;

    // An attachment of the test's own (for arranging and checking rows).
    fb::Attachment& attachment();

    // Creates the data module on this database (at most one at a time).
    Tdtm& startDataModule();
    void stopDataModule();

    // Runs SQL in its own committed transaction; returns the first column of
    // the first row (or an invalid QVariant).
    QVariant exec(const QString& sql, const QList<QPair<QString, QVariant>>& params = {});

    // A user stored as the windows store them; returns CD_USUARIO.
    int addUser(const QString& name, const QString& login, const QString& level, const QString& password);

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_iniPath;
    std::unique_ptr<fb::Attachment> m_attachment;
    std::unique_ptr<Tdtm> m_dtm;
};

// The template database's file, created on first use.
QString TemplateDatabasePath();

}  // namespace kestro::test
