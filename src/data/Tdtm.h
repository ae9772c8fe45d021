#pragma once

#include "data/Config.h"
#include "data/Firebird.h"
#include "data/Transactions.h"

#include <QDate>
#include <QString>
#include <memory>

namespace kestro {

// The data module: the one shared, non-visual object. It owns the two
// attachments to the database named in KESTRO.INI and the operations every
// window shares. Created once, before the main window.
//
//   dtb_kestro  the main attachment: every operation's read and write
//               transactions (writes never wait on another station's lock)
//   DB_KESTRO   the second attachment: the editable cheque lists, whose
//               writes wait for a lock up to kListLockTimeoutSeconds
class Tdtm {
public:
    static constexpr int kListLockTimeoutSeconds = 5;

    // Connects both attachments; throws fb::Error with the engine's message
    // when the database cannot be opened.
    explicit Tdtm(const KestroConfig& config);
    ~Tdtm();
    Tdtm(const Tdtm&) = delete;
    Tdtm& operator=(const Tdtm&) = delete;

    static Tdtm& instance();
    static bool exists();

    const KestroConfig& config() const { return m_config; }
    fb::Attachment& dtb_kestro() { return *m_main; }
    fb::Attachment& DB_KESTRO() { return *m_lists; }

    // One user operation that writes: commit at the end, rollback on any error.
    template <class Op> decltype(auto) Write(Op&& op)
    {
        return RunInTransaction(*m_main, fb::TxMode::Write, std::forward<Op>(op));
    }
    // A read-only, read-committed look at the database.
    template <class Op> decltype(auto) Read(Op&& op)
    {
        return RunInTransaction(*m_main, fb::TxMode::Read, std::forward<Op>(op));
    }
    // A write from an editable cheque list, waiting a bounded time on locks.
    template <class Op> decltype(auto) WriteList(Op&& op)
    {
        return RunInTransaction(*m_lists, fb::TxMode::WriteWait, std::forward<Op>(op), kListLockTimeoutSeconds);
    }

    // "Preencha os Campos! " followed by the list of missing fields.
    void ShowFillFieldsMessage(const QString& list = {}) const;
    void ShowNothingToPrintMessage() const;
    void ShowNoResultsMessage() const;

    QString ClassifyPaymentTerm(const QDate& base, const QDate& due) const;

private:
    KestroConfig m_config;
    std::unique_ptr<fb::Attachment> m_main;
    std::unique_ptr<fb::Attachment> m_lists;
};

}  // namespace kestro
