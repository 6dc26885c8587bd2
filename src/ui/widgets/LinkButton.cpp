/*
 * Draws a flat push button as underlined link text and presents it to assistive technology as a
 * link. The first LinkButton constructed installs an accessibility factory that answers for
 * LinkButton objects with AccessibleLink, which reads the visited flag and the enabled state from
 * the button. setVisited repaints only when the flag changes, and paintEvent chooses the link,
 * visited or window-text colour from the palette by that flag and the enabled state. Return and
 * Enter click the button here; other keys go to QPushButton.
 */
#include "LinkButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace qv::ui {

namespace {

// To assistive technology a link, pressed to open what it names, and visited once it has been.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkButton* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        // The name falls back to the button's text only when no accessible name is set, with the
        // mnemonic ampersands removed, so "&Add More" is read as "Add More".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.traversed = link()->isVisited();
        return s;
    }
    // The press action is listed first, and only while the button is enabled; doAction checks the
    // enabled state again before clicking.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (link()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && link()->isEnabled())
            link()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    LinkButton* link() const { return static_cast<LinkButton*>(widget()); }
};

// Qt calls every installed factory for each object it needs an interface for; returning null for
// any other class leaves those objects to the other factories and the default.
QAccessibleInterface* LinkFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(LinkButton::staticMetaObject.className()))
        return new AccessibleLink(static_cast<LinkButton*>(object));
    return nullptr;
}

} // namespace

LinkButton::LinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The static initialiser runs once per process, so the factory is installed a single time
    // however many links are built.
    static const bool installed = [] {
        QAccessible::installFactory(LinkFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

LinkButton::LinkButton(QWidget* parent) : LinkButton(QString(), parent) {}

void LinkButton::setVisited(bool visited) {
    if (visited_ != visited) {
        visited_ = visited;
        update();
    }
}

// Two pixels of margin on each side and one above and below, matching the area that paintEvent
// draws the text in.
QSize LinkButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return {text.width() + 4, text.height() + 2};
}

QSize LinkButton::minimumSizeHint() const {
    return sizeHint();
}

void LinkButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    f.setUnderline(true);
    p.setFont(f);
    // The palette's link colours: on the page the paper's, in a panel or dialog the desktop's (which
    // a high-contrast or dark palette sets to colours that show on its background).
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    p.setPen(isEnabled() ? palette().color(group, visited_ ? QPalette::LinkVisited : QPalette::Link)
                         : palette().color(group, QPalette::WindowText));
    const QRect area = rect().adjusted(2, 1, -2, -1);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        QRect bounds = p.boundingRect(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
        p.setPen(QPen(palette().color(group, QPalette::WindowText), 1, Qt::DotLine));
        // Intersecting with the widget's rectangle less one pixel keeps the one-pixel dotted frame
        // inside the widget when the text fills it.
        p.drawRect(bounds.adjusted(-1, 0, 0, -1) & rect().adjusted(0, 0, -1, -1));
    }
}

void LinkButton::keyPressEvent(QKeyEvent* event) {
    // Keypad Enter carries the keypad modifier, so it is masked out; any other modifier lets the
    // key go to QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace qv::ui
