#pragma once

#include <QFocusFrame>
#include <QPointer>
#include <QRgb>

namespace qv::ui {

class FormPageView;

// The frame around the control that holds the focus on a page: drawn over the page picture and over
// the controls, thick enough to be seen at every zoom, in a blue that stands out from the form's
// black, the entries' navy, the field tints and the paper. It follows the focus, and the control as
// the zoom moves it; it never takes the mouse or the focus, and, a focus frame, it is no object of
// its own to assistive technology, which hears of the focus from the control.
class FocusFrame : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr QRgb kColour = 0xff0b57d0;

    explicit FocusFrame(FormPageView* page);

    // The width of the frame, in pixels, at a zoom: 2 at 100 %, more as the page grows.
    static int WidthAt(double zoom);
    // The control the frame is around, or nullptr while the focus is not on the page.
    QWidget* target() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QWidget* focus);
    void Place();

    FormPageView* page_;
    QPointer<QWidget> target_;
};

} // namespace qv::ui
