#pragma once

#include <QLabel>
#include <QString>

namespace qv::ui {

// The window's live region: a label in the status bar that shows the last thing the program said
// of itself ("2 errors, 1 warning", "Saved acme.fti") and hands it to assistive technology as it
// is said, so that a screen reader speaks it although the focus is elsewhere. It is exposed as a
// notification; every announcement changes its accessible name and tells that it is shown, which is
// what screen readers speak of a notification, and on Qt 6.8 and later it is also sent as an
// announcement proper.
class Announcer : public QLabel {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    // Says text now; the same text said again is said again.
    void Announce(const QString& text);
    // What was said last.
    QString Last() const { return text(); }

signals:
    void announced(const QString& text);
};

} // namespace qv::ui
