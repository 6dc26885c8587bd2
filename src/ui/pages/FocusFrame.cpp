/*
 * Draws a coloured frame around whichever direct child of a page view holds the focus or contains
 * the focused widget. The application's focusChanged signal drives Follow, which moves an event
 * filter onto the new control. That filter re-places the frame whenever the control moves,
 * resizes, shows or hides, and Place sizes the frame from the page's current zoom.
 */
#include "FocusFrame.h"

#include "FormPageView.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <cmath>

namespace qv::ui {

FocusFrame::FocusFrame(FormPageView* page) : QFocusFrame(page), page_(page) {
    setObjectName(QStringLiteral("focusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
    Follow(QApplication::focusWidget());
}

// Rounds twice the zoom, with a floor of 2: zoom 1.5 gives 3, and zoom 0.5 gives 1, which is
// raised to 2.
int FocusFrame::WidthAt(double zoom) {
    return std::max(2, static_cast<int>(std::lround(2 * zoom)));
}

void FocusFrame::Follow(QWidget* focus) {
    // The control of the page that holds the focus, or holds the widget that does.
    QWidget* control = focus;
    // Climbs to the page's direct child. Focus outside the page climbs to nullptr, which hides the
    // frame.
    while (control != nullptr && control->parentWidget() != page_)
        control = control->parentWidget();
    if (control == this)
        control = nullptr;
    if (control == target_)
        return;
    if (target_)
        target_->removeEventFilter(this);
    target_ = control;
    if (target_)
        target_->installEventFilter(this);
    Place();
}

void FocusFrame::Place() {
    if (!target_ || target_->isHidden()) {
        hide();
        return;
    }
    const int width = WidthAt(page_->zoom());
    setGeometry(target_->geometry().adjusted(-width, -width, width, width));
    raise();
    show();
    update();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Place();
            break;
        default:
            break;
        }
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int width = WidthAt(page_->zoom());
    p.setPen(QPen(QColor::fromRgba(kColour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so insetting by half the width keeps the whole stroke inside
    // the widget: a width of 3 insets by 1.5.
    p.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

} // namespace qv::ui
