#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace kestro {

class TFrmMsgDestino;
class TFrmPrincipal;

// The message service: another station's messaging program calls
// Mensagem(Texto, Remetente) on the session bus, and the message comes up in
// TFrmMsgDestino. Calls arrive on the GUI thread, between any two events.
//
// The session bus admits only this desktop user's own processes; another
// machine reaches it through ssh (README, "Mensagens de outros terminais").
class TRemote_DTM : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kestro.IRemote_DTM")

public:
    static inline const QString kService = QStringLiteral("org.kestro.Kestro");
    static inline const QString kPath = QStringLiteral("/Remote_DTM");
    static inline const QString kInterface = QStringLiteral("org.kestro.IRemote_DTM");
    static inline const QString kTooLongError = QStringLiteral("org.kestro.IRemote_DTM.Error.TooLong");
    // In characters. A note between stations; anything longer is not a
    // message someone typed, and the caller is told so.
    static constexpr int kMaxTextLength = 2000;
    static constexpr int kMaxSenderLength = 100;

    explicit TRemote_DTM(TFrmPrincipal* main);
    ~TRemote_DTM() override;

    // Offers the service on `bus`. Empty when it is offered; otherwise what
    // the operator is told (the program works on without it).
    QString Register(QDBusConnection bus);

    // Registers on the session bus and, when that fails, tells the operator
    // why messages will not come up here. The program starts either way.
    static std::unique_ptr<TRemote_DTM> Start(TFrmPrincipal* main);

    // Why a message cannot be shown (too long), or empty when it can.
    static QString Problem(const QString& text, const QString& sender);

public Q_SLOTS:
    void Mensagem(const QString& Texto, const QString& Remetente);

private:
    void show(const QString& text, const QString& sender);

    QPointer<TFrmPrincipal> m_main;
    QPointer<TFrmMsgDestino> m_window;
    QString m_connection;  // the bus it is registered on, empty when none
    bool m_ownsName = false;
};

}  // namespace kestro
