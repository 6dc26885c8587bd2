#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace qv::ui {

class TfMain;

// What assistive technology hears of the controls over the form pages, which have no visible labels
// of their own: every control gets an accessible name in the forms' words and a description, both
// made from the tables that place and bind it.
//
// The name of a control that shows a field is the field's caption (FieldCaptions.def), "Balance
// sheet, line 1, Cash, column A, total everywhere"; a field that several tabs show says the tab
// ("Form 200, item A, taxpayer FEIN, Min Max tab"). A link, a button beside a line and a field shown
// twice on its page have their name in the page table (PageControls.def); a button's name follows
// its caption ("Add the $100 registered agent fee on line 13", then "Remove ..."). The description
// says what to type (or which key opens a calendar or a dialog) and, for a control the user cannot
// type into, where its value comes from and how it was made (its tooltip; without one, how a button,
// list or dialog sets the line, else the note the form prints on it) and that it is read-only. It
// follows the tooltip, so the figures of the last recalculation and a refused text's reason are read
// out too.
void NamePageControls(TfMain& window);

// The button's name once its caption has changed; the window calls it after it sets a caption.
void FollowCaption(QAbstractButton* button);

} // namespace qv::ui
