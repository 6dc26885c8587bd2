/*
 * Paints one blank-form template page scaled by the zoom and keeps the controls laid over it in
 * step. setZoom resizes the view and reruns Arrange for each placed control. Arrange recomputes
 * the control's pixel rectangle from its form points and its font size from the point size the
 * control had when placed. Tooltips for disabled controls are shown by the page itself, since
 * those controls get none of their own.
 */
#include "FormPageView.h"

#include "FormDrawing.h"
#include "PainterCanvas.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace qv::ui {

namespace {

int Pixels(double points, double scale) {
    return int(std::lround(points * scale));
}

} // namespace

FormPageView::FormPageView(int templatePage, QWidget* parent) : QWidget(parent), templatePage_(templatePage) {
    // paintEvent fills the whole exposed rectangle with white, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

QSize FormPageView::sizeHint() const {
    return {Pixels(form::kPageWidth, scale()), Pixels(form::kPageHeight, scale())};
}

void FormPageView::setZoom(double zoom) {
    if (zoom <= 0 || zoom == zoom_)
        return;
    zoom_ = zoom;
    setFixedSize(sizeHint());
    for (Placed& placed : placed_)
        Arrange(placed);
    update();
}

void FormPageView::place(QWidget* control, const form::Rect& pointsRect) {
    if (!control)
        return;
    control->setParent(this);
    // The control comes as designed for zoom 1, like the rectangle.
    const double base = control->font().pointSizeF();
    Placed placed{control, pointsRect, base};
    Arrange(placed);
    control->show();
    placed_.push_back(placed);
}

void FormPageView::Arrange(Placed& placed) const {
    if (!placed.Control)
        return;
    placed.Control->setGeometry(pixelRect(placed.Points));
    if (placed.BasePointSize > 0) {
        QFont font = placed.Control->font();
        font.setPointSizeF(placed.BasePointSize * zoom_);
        placed.Control->setFont(font);
    }
}

QRect FormPageView::pixelRect(const form::Rect& r) const {
    const double s = scale();
    const int left = Pixels(r.Left, s), top = Pixels(r.Top, s);
    // Each edge is rounded on its own, so boxes that share an edge in points also share it in
    // pixels. For example, left 10 and right 20 points at zoom 1 give 14 and 27, a width of 13.
    return {left, top, Pixels(r.Right, s) - left, Pixels(r.Bottom, s) - top};
}

bool FormPageView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QWidget* control = childAt(help->pos());
        if (control != nullptr && !control->isEnabled() && !control->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), control->toolTip(), this, control->geometry());
            return true;
        }
    }
    return QWidget::event(event);
}

void FormPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setClipRect(event->rect());
    painter.scale(scale(), scale());
    PainterCanvas canvas(painter);
    forms::DrawTemplatePage(canvas, templatePage_);
}

} // namespace qv::ui
