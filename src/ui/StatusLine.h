#pragma once

#include <QLabel>
#include <QString>

namespace kestro {

// The line in which a window tells what it has just saved, so that a save
// never passes without a word: "Cheque 123 de FULANO — R$ 150,00 salvo às
// 14:05". Plain text (a name is never read as markup), empty until the
// first save; the window clears it when the operator starts on something
// else.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    StatusLine(const QString& objectName, QWidget* parent);

    // `done` followed by " às " and the time of the program's clock (Now):
    // showSaved("Cheque 123 salvo") shows "Cheque 123 salvo às 14:05".
    void showSaved(const QString& done);
};

// The text showSaved shows.
QString SavedAtText(const QString& done);

// What was saved of a cheque, as the status lines name it: "Cheque 123 de
// ANA SOUZA — <what>", without " de ..." when the drawer is not known.
QString ChequeSavedText(int chequeNumber, const QString& drawer, const QString& what);

}  // namespace kestro
