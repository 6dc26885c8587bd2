#include "FormStyle.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qv::ui {

namespace {

QPalette MakeFieldPalette(const QPalette& base, bool focused) {
    QPalette p = base;
    const QColor navy = NavyColor();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, navy);
        p.setColor(group, QPalette::WindowText, navy);
        p.setColor(group, QPalette::ButtonText, navy);
    }
    const QColor ink = QColor::fromRgba(kPrintInk);
    p.setColor(QPalette::Disabled, QPalette::Text, ink);
    p.setColor(QPalette::Disabled, QPalette::WindowText, ink);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, ink);
    const QColor background = QColor::fromRgba(focused ? kFocusedFieldBackground : kFieldBackground);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, background);
        p.setColor(group, QPalette::Button, background);
    }
    // A computed value reads as printed on the page.
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Disabled, QPalette::Button, Qt::transparent);
    return p;
}

// A page holds hundreds of fields: the two tints are made once over the application's palette and
// shared. Kept for the whole run (never destroyed after the application).
QPalette FieldPalette(bool focused) {
    struct Entry {
        qint64 base = -1;
        QPalette palette;
    };
    static auto* cache = new Entry[2];
    Entry& entry = cache[focused ? 1 : 0];
    const QPalette base = QApplication::palette();
    if (entry.base != base.cacheKey()) {
        entry.palette = MakeFieldPalette(base, focused);
        entry.base = base.cacheKey();
    }
    return entry.palette;
}

// Set while a field has the focus from a click whose press it has not yet had.
constexpr const char* kClickEntered = "qvClickEntered";

// One filter of a kind for the application, made again should the application be made again.
template <class Filter>
Filter* InstanceOf() {
    static QPointer<Filter> filter;
    if (!filter)
        filter = new Filter(QCoreApplication::instance());
    return filter;
}

// Follows the focus of every styled field with its background tint.
class FocusTint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* widget = static_cast<QWidget*>(watched);
            widget->setPalette(PaletteOf(widget, event->type() == QEvent::FocusIn));
        }
        return false;
    }
};

// Makes the click that enters a line edit select its text, or put the cursor at the first place of
// an empty masked edit; a second click places the cursor.
class ClickSelects : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            widget->setProperty(kClickEntered,
                                event->type() == QEvent::FocusIn &&
                                    static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason);
            return false;
        case QEvent::MouseButtonPress: {
            // The focus is given before the press arrives; the press of the click that gave it
            // selects instead of placing the cursor. In a window not yet active the focus comes
            // only with the window's activation, after the press: the field does not hold it yet.
            auto* edit = qobject_cast<QLineEdit*>(widget);
            const bool entering = widget->property(kClickEntered).toBool() || !widget->hasFocus();
            if (edit == nullptr || !entering || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            widget->setProperty(kClickEntered, false);
            // text() of a masked edit holds its literals and what was typed, without the blanks.
            static const QRegularExpression typed(QStringLiteral("[0-9A-Za-z]"));
            if (!edit->inputMask().isEmpty() && !edit->text().contains(typed))
                edit->setCursorPosition(0);
            else
                edit->selectAll();
            return true;
        }
        default:
            return false;
        }
    }
};

// The red frame over a refused field: drawn on top of it, letting the mouse through, following
// its size.
class RefusalFrame : public QWidget {
public:
    explicit RefusalFrame(QWidget* field) : QWidget(field) {
        setObjectName(QStringLiteral("refusalFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        field->installEventFilter(this);
        setGeometry(field->rect());
        show();
    }

    // The frame's width in a field of that height: thicker at larger zooms.
    static int WidthIn(const QWidget* field) { return qMax(2, field->height() / 10); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int width = WidthIn(this);
        p.setPen(QPen(QColor::fromRgba(kRefusedFrame), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }
};

// The tooltip and the text margins a field had before it was marked, given back when the mark goes.
constexpr const char* kOwnToolTip = "qvOwnToolTip";
constexpr const char* kOwnMargins = "qvOwnMargins";

} // namespace

QPalette PaletteOf(const QWidget* widget, bool focused) {
    QPalette p = FieldPalette(focused);
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    if (focused || edit == nullptr || !edit->isReadOnly())
        return p;
    // A value the user does not type reads as printed on the page, as a disabled one does: the
    // printed form's black, straight on the page.
    const QColor base = p.color(QPalette::Disabled, QPalette::Base);
    const QColor ink = p.color(QPalette::Disabled, QPalette::Text);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QVariant own = widget->property(kPrintedBackground);
        p.setColor(group, QPalette::Base, own.isValid() ? own.value<QColor>() : base);
        p.setColor(group, QPalette::Button, own.isValid() ? own.value<QColor>() : base);
        p.setColor(group, QPalette::Text, ink);
    }
    return p;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor RefusalInk(const QColor& background) {
    const QColor red = QColor::fromRgba(kRefusedFrame);
    return ContrastRatio(red, background) >= 4.5 ? red : QColor::fromRgba(kRefusedOnDark);
}

QPalette PaperPalette() {
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, QColor::fromRgba(kPaper));
        p.setColor(group, QPalette::WindowText, QColor::fromRgba(kPaperInk));
        p.setColor(group, QPalette::Link, QColor::fromRgba(kPaperLink));
        p.setColor(group, QPalette::LinkVisited, QColor::fromRgba(kPaperVisitedLink));
    }
    return p;
}

QFont AmountFont(double zoom) {
    static const QFont* const base = [] {
        auto* font = new QFont;
        // After Tahoma, faces of about its width, so that the amounts fit the form's boxes as designed.
        font->setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Arial"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                           QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
        font->setStyleHint(QFont::SansSerif);
        font->setBold(true);
        font->setPointSizeF(kFieldPointSize);
        return font;
    }();
    QFont font = *base;
    if (zoom != 1.0)
        font.setPointSizeF(kFieldPointSize * zoom);
    return font;
}

void SetZoomedFont(QWidget* widget, double pointSize, double zoom) {
    QFont font = widget->font();
    font.setPointSizeF(pointSize * zoom);
    widget->setFont(font);
}

void ApplyFieldStyle(QWidget* widget) {
    widget->setFont(AmountFont());
    widget->setPalette(PaletteOf(widget, widget->hasFocus()));
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setFrame(false);
    widget->installEventFilter(InstanceOf<FocusTint>());
    widget->installEventFilter(InstanceOf<ClickSelects>());
}

void SelectWholeTextOnClick(QWidget* edit) {
    edit->installEventFilter(InstanceOf<ClickSelects>());
}

void MarkRefused(QWidget* field, const QString& message) {
    if (!IsRefused(field)) {
        field->setProperty(kOwnToolTip, field->toolTip());
        new RefusalFrame(field);
        // The text keeps clear of the frame.
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            const int inset = RefusalFrame::WidthIn(field) + 1;
            const QMargins own = edit->textMargins();
            field->setProperty(kOwnMargins, QVariant::fromValue(own));
            edit->setTextMargins(own + QMargins(inset, 0, inset, 0));
        }
    }
    field->setToolTip(message);
}

void ClearRefused(QWidget* field) {
    RefusalFrame* frame =
        field->findChild<RefusalFrame*>(QStringLiteral("refusalFrame"), Qt::FindDirectChildrenOnly);
    if (frame == nullptr)
        return;
    delete frame;
    field->setToolTip(field->property(kOwnToolTip).toString());
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setTextMargins(field->property(kOwnMargins).value<QMargins>());
}

bool IsRefused(const QWidget* field) {
    return field->findChild<QWidget*>(QStringLiteral("refusalFrame"), Qt::FindDirectChildrenOnly) != nullptr;
}

QString RefusalOf(const QWidget* field) {
    return IsRefused(field) ? field->toolTip() : QString();
}

int FieldButtonWidth(int fieldHeight) {
    return qMax(10, (fieldHeight * 4 + 4) / 5);
}

void PaintFieldButton(QPainter& p, const QRect& rect, ButtonGlyph glyph, ButtonLook look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor face(look.down ? 0xc8d0e8 : look.hovered ? 0xe4e9f6 : 0xd9dee9);
    if (!look.enabled)
        face = QColor(0xe6e6e6);
    p.fillRect(r, face);
    p.setPen(QPen(QColor(0x8a93a8), 1));
    p.drawLine(r.topLeft(), r.bottomLeft());

    const QColor ink = look.enabled ? QColor(0x202020) : QColor(0x9a9a9a);
    const qreal unit = qMin(r.width(), r.height());
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (glyph == ButtonGlyph::DropDown) {
        const qreal half = unit * 0.24;
        QPainterPath arrow;
        arrow.moveTo(c.x() - half, c.y() - half * 0.5);
        arrow.lineTo(c.x() + half, c.y() - half * 0.5);
        arrow.lineTo(c.x(), c.y() + half * 0.6);
        arrow.closeSubpath();
        p.drawPath(arrow);
    } else {
        const qreal radius = qMax(0.9, unit * 0.07);
        const qreal step = unit * 0.22;
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(c.x() + i * step, c.y() + unit * 0.12), radius, radius);
    }
    p.restore();
}

} // namespace qv::ui
