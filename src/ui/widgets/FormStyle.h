#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QPainter;
class QRect;
class QString;
class QWidget;

namespace qv::ui {

// The look the page controls share: what the preparer types in bold navy on a light tint over the
// form's boxes, as entries look on the paper form; computed values in the black of the printed form
// straight on the page; in a face that scales with the page zoom.

inline constexpr QRgb kNavy = 0xff000080;
// The light tint of a box the user can type into, and of the one holding the focus.
inline constexpr QRgb kFieldBackground = 0xffeef2ff;
inline constexpr QRgb kFocusedFieldBackground = 0xfffff6c8;
inline constexpr double kFieldPointSize = 8.0;
// The ink of the printed forms, in which a value the preparer cannot type into is shown.
inline constexpr QRgb kPrintInk = 0xff000000;
// The frame of a field whose text cannot be read.
inline constexpr QRgb kRefusedFrame = 0xffd00000;
// The red of the reason written beside such a field on a dark background, where kRefusedFrame would
// not stand out enough.
inline constexpr QRgb kRefusedOnDark = 0xffff8a80;

inline QColor NavyColor() {
    return QColor::fromRgba(kNavy);
}

// Bold, sans-serif, 8 points at zoom 1: Tahoma where it is installed, a face of its width elsewhere.
QFont AmountFont(double zoom = 1.0);

// Keeps the widget's face and sets its size to pointSize x zoom; the window calls it for every
// control when the page zoom changes.
void SetZoomedFont(QWidget* widget, double pointSize, double zoom);

// A flat, frameless field over a form box: navy bold text on a light tint while it can be typed into
// (a warmer one while it has the focus); when read-only (a computed line, or a line set by a button)
// or disabled, the printed form's black straight on the page (read-only, it takes the warmer tint and
// the navy text while it has the focus). A click into a field that does not hold the focus selects
// its whole text, as Tab does, or in an empty masked field puts the cursor at its first place; a
// second click places the cursor.
void ApplyFieldStyle(QWidget* widget);
// The palette ApplyFieldStyle gives a field, focused or not.
QPalette PaletteOf(const QWidget* widget, bool focused);
// A read-only field's background where the page's would not do (a QColor property of the widget):
// white for a value over a row of digit boxes, which must cover their rules.
inline constexpr const char* kPrintedBackground = "printedBackground";

// The click that enters a line edit of a dialog selects its text, as on the pages.
void SelectWholeTextOnClick(QWidget* edit);

// A text a field cannot read stays in it, marked: a red frame, and as the tooltip the message
// saying why. The mark goes with ClearRefused, when the field shows a value again.
void MarkRefused(QWidget* field, const QString& message);
void ClearRefused(QWidget* field);
bool IsRefused(const QWidget* field);
// The message of a marked field; empty when it is not marked.
QString RefusalOf(const QWidget* field);

// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21; text wants 4.5 at least.
double ContrastRatio(const QColor& a, const QColor& b);
// The red in which the reason a text was refused is written on that background: kRefusedFrame, or
// kRefusedOnDark where the background is too dark for it.
QColor RefusalInk(const QColor& background);

// The paper of the form pages, whatever the desktop's palette: black ink on white, links in blue and
// purple. Only these roles are set, so the controls over the page follow the desktop otherwise.
QPalette PaperPalette();
inline constexpr QRgb kPaper = 0xffffffff;
inline constexpr QRgb kPaperInk = 0xff000000;
inline constexpr QRgb kPaperLink = 0xff0000ff;
inline constexpr QRgb kPaperVisitedLink = 0xff800080;

// The button at the right end of a date edit, a button edit or a list: a flat face with a drawn
// arrow or ellipsis that scales with the button, so it stays crisp at every zoom.
enum class ButtonGlyph { DropDown, Ellipsis };
struct ButtonLook {
    bool enabled = true;
    bool down = false;
    bool hovered = false;
};
void PaintFieldButton(QPainter& painter, const QRect& rect, ButtonGlyph glyph, ButtonLook look);
// The width of that button in a field of the given height.
int FieldButtonWidth(int fieldHeight);

} // namespace qv::ui
