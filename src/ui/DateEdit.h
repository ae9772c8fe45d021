#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace kestro {

// A date field that may be left empty, typed as "dd/mm/yyyy" (or with a
// two-digit year, "05/03/26": 50-99 are 19xx, 00-49 20xx) or picked from a
// calendar that the button beside it pops up. The focus goes to its line
// edit (focus proxy), so setFocus(), Tab and Enter-as-Tab treat it as one
// control. The line edit is named objectName() + "_edit".
class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The typed date; a null QDate when the field is empty or holds no real
    // date (half typed, "31/02/2026").
    QDate date() const;
    // A null date, or one before 1920 (the old data's zero date), empties it.
    void setDate(const QDate& date);
    void clear();
    // Shows `date` as a suggestion to take or type over: entered from the
    // keyboard while it still holds it, the field has its whole text
    // selected, so that typing replaces it and Enter or Tab keep it.
    void offerDate(const QDate& date);
    bool isEmpty() const;
    // Empty, or a real date.
    bool hasValidInput() const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }
    // Pops the calendar up on the field's date (today when empty); picking a
    // day sets it and closes the calendar.
    void showCalendar();
    // The calendar of the pop-up, nullptr before it was first shown.
    QCalendarWidget* calendar() const { return m_calendar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The user left the field, pressed Enter in it, or picked a day; a
    // two-digit year has then been written out in full.
    void editingFinished();

private:
    void onEditingFinished();
    void onCalendarPicked(const QDate& date);
    void nameEdit();

    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QFrame* m_popup = nullptr;
    QDate m_offered;
    QCalendarWidget* m_calendar = nullptr;
};

}  // namespace kestro
