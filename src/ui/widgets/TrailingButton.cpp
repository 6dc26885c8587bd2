/*
 * Places a tool button inside the right end of a line edit and gives it its own accessibility
 * interface. The constructor registers the accessibility factory once per process, parents the
 * button to the edit and filters the edit's events. On each resize of the edit the button moves to
 * the right edge and the edit's right text margin is widened to the button's width. Alt+Down or F4
 * with no modifier clicks the button. Painting goes to PaintFieldButton with the enabled, pressed
 * and hover state. The interface composes a name only when none is set and offers the press action
 * only while the button is enabled.
 */
#include "TrailingButton.h"

#include "FormStyle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace qv::ui {

namespace {

// To assistive technology the button says what it does for its field ("Open the calendar for Enter
// Due Date"), whose name it takes when asked, so that it is named wherever the field is; pressing it
// opens the calendar or the dialog.
class AccessibleTrailingButton : public QAccessibleWidget {
public:
    explicit AccessibleTrailingButton(TrailingButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        // Other text roles, and a name set explicitly on the button, come from the base; only an
        // unnamed button gets the composed name.
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const auto* button = static_cast<const TrailingButton*>(widget());
        QString field;
        if (QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(widget()->parentWidget()))
            field = edit->text(QAccessible::Name);
        // The DropDown glyph means the calendar; every other glyph means the dialog.
        const QString what = button->glyph() == ButtonGlyph::DropDown ? QStringLiteral("Open the calendar")
                                                                      : QStringLiteral("Open the dialog");
        return field.isEmpty() ? what : what + QStringLiteral(" for ") + field;
    }
    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && widget()->isEnabled())
            static_cast<TrailingButton*>(widget())->click();
    }
};

QAccessibleInterface* TrailingButtonFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TrailingButton::staticMetaObject.className()))
        return new AccessibleTrailingButton(static_cast<TrailingButton*>(object));
    // Any other class gets null, which lets the other factories and Qt's defaults handle it.
    return nullptr;
}

} // namespace

TrailingButton::TrailingButton(QLineEdit* edit, ButtonGlyph glyph)
    : QToolButton(edit), edit_(edit), glyph_(glyph) {
    // A function-local static runs the lambda once, so the factory is installed a single time
    // however many buttons are built.
    static const bool installed = [] {
        QAccessible::installFactory(TrailingButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAutoRaise(true);
    edit->installEventFilter(this);
    place();
}

QSize TrailingButton::sizeHint() const {
    return {FieldButtonWidth(edit_->height()), edit_->height()};
}

void TrailingButton::place() {
    const QSize size = sizeHint();
    setGeometry(edit_->width() - size.width(), 0, size.width(), edit_->height());
    const QMargins margins = edit_->textMargins();
    // The margin is set only when it differs, and the other three margins are kept as they were.
    if (margins.right() != size.width())
        edit_->setTextMargins(margins.left(), margins.top(), size.width(), margins.bottom());
}

bool TrailingButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::Resize) {
            place();
        } else if (event->type() == QEvent::KeyPress && isEnabled()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
            const bool f4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier;
            if (altDown || f4) {
                click();
                // Returning true consumes the key, so the edit does not also handle Alt+Down or
                // F4.
                return true;
            }
        }
    }
    return QToolButton::eventFilter(watched, event);
}

void TrailingButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintFieldButton(p, rect(), glyph_, {isEnabled(), isDown(), underMouse()});
}

} // namespace qv::ui
