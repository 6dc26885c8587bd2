#pragma once

#include <QString>

class QWidget;

namespace qv::ui {

// Names a control for assistive technology. On Linux the accessibility bridge names a list (a combo
// box) by its current item and tells what it is for through the label that names it; a list without
// a label of its own on screen (a field over a form picture, or a list of a grid of lists) gets one
// that is never shown, with the same text.
void SetScreenReaderName(QWidget* control, const QString& name);

} // namespace qv::ui
