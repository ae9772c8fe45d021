#pragma once

#include "clients/ClientRegistrationHost.h"

#include <QString>

namespace kestro {

class Session;
struct EntryState;
struct ReaderLine;

// What the companion windows of cheque entry (TFrmChqAut, TFrmChqMax,
// TFrmChqPasse, TFrmChqBusPla, TFrmBcoCad) need from the window that opened
// them. The counter's TFrmChqInc implements it; the batch and old-style
// entries will too. The companions change the shared EntryState and report
// their outcome here; the host does what it means to its own controls.
class EntryHost : public ClientRegistrationHost {
public:
    virtual EntryState& State() = 0;
    // The session the cheque is entered under (who takes it in).
    virtual const Session& CurrentSession() const = 0;

    // The cheque's bank as typed or read, 0 when none.
    virtual int ChequeBankNumber() const = 0;

    // TFrmChqAut: a manager or user released the blocked client
    // (State().AuthorizerCode holds who) or the release was refused.
    virtual void ReleaseGranted() = 0;
    virtual void ReleaseRefused() = 0;

    // TFrmChqPasse: the reader's line filled bank, branch, account and number.
    virtual void ChequeRead(const ReaderLine& line) = 0;

    // TFrmBcoCad: the bank was stored, or the registration was left without
    // storing it (the host restarts the cheque).
    virtual void BankRegistered() = 0;
    virtual void BankRegistrationLeft() = 0;

    // TFrmChqBusPla: the plate search closed with this plate text.
    virtual void PlateSearchClosed(const QString& plate) = 0;
};

}  // namespace kestro
