#pragma once

#include "clients/ClientRegistrationHost.h"

#include <QString>

namespace kestro {

class Session;
struct EntryState;
struct ReaderLine;

// What the companions that fill in the cheque's own data (the reader
// TFrmChqPasse, the quick bank registration TFrmBcoCad, and their twins)
// need from the entry window that opened them: the counter, the batch and
// the old-style entry. They change the host's EntryState and report their
// outcome here; the host does what it means to its own controls.
class ChequeDataHost : public ClientRegistrationHost {
public:
    virtual EntryState& State() = 0;
    // The session the cheque is entered under (who takes it in).
    virtual const Session& CurrentSession() const = 0;

    // The cheque's bank as typed or read, 0 when none.
    virtual int ChequeBankNumber() const = 0;

    // TFrmChqPasse: the reader's line filled bank, branch, account and number.
    virtual void ChequeRead(const ReaderLine& line) = 0;

    // TFrmBcoCad: the bank was stored, or the registration was left without
    // storing it (the host keeps the cheque and goes back to its bank).
    virtual void BankRegistered() = 0;
    virtual void BankRegistrationLeft() = 0;
};

// What the companions that enforce the counter's credit rules (TFrmChqAut,
// TFrmChqMax) and the plate search (TFrmChqBusPla) need besides: the entry
// windows that apply those rules, the counter's TFrmChqInc and the batch
// built on it.
class EntryHost : public virtual ChequeDataHost {
public:
    // TFrmChqAut: a manager or user released the blocked client
    // (State().AuthorizerCode holds who) or the release was refused.
    virtual void ReleaseGranted() = 0;
    virtual void ReleaseRefused() = 0;

    // TFrmChqBusPla: the plate search closed with this plate text.
    virtual void PlateSearchClosed(const QString& plate) = 0;
};

}  // namespace kestro
