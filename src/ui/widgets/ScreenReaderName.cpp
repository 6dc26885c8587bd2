/*
 * Gives a control its accessible name. A combo box with a parent also gets a hidden sibling label
 * with the same text. That label is found by the control's object name plus "Label", or created as
 * the control's buddy.
 */
#include "ScreenReaderName.h"

#include <QComboBox>
#include <QLabel>

namespace qv::ui {

void SetScreenReaderName(QWidget* control, const QString& name) {
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
    if (qobject_cast<QComboBox*>(control) == nullptr || control->parentWidget() == nullptr)
        return;
    // The label is a sibling, as the bridge looks for it.
    const QString labelName = control->objectName() + QStringLiteral("Label");
    auto* label = control->parentWidget()->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly);
    // The label is made once; later calls reuse it and only change its text.
    if (label == nullptr) {
        label = new QLabel(control->parentWidget());
        label->setObjectName(labelName);
        label->setBuddy(control);
        label->hide();
    }
    label->setText(name);
}

} // namespace qv::ui
