#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QtGlobal>

namespace qv::ui {

namespace {

// Screen readers speak a notification when it shows or when its name changes; a plain label they
// read only when asked.
QAccessibleInterface* NotificationFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(Announcer::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(NotificationFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("lblAnnouncement"));
    setTextFormat(Qt::PlainText);
}

void Announcer::Announce(const QString& text) {
    // The name carries the text; setting it tells that the name changed, also when it is the same
    // (and, set first, keeps the label from telling it once more).
    setAccessibleName(text);
    setText(text);
    if (QAccessible::isActive() && isVisible()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent announcement(this, text);
        QAccessible::updateAccessibility(&announcement);
#endif
    }
    emit announced(text);
}

} // namespace qv::ui
