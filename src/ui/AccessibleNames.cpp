#include "AccessibleNames.h"

#include "Explanation.h"
#include "FieldCaptions.h"
#include "FormGeometry.h"
#include "FormPageScroll.h"
#include "FormPageView.h"
#include "MainWindowParts.h"
#include "ScreenReaderName.h"
#include "TrailingButton.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <bit>
#include <string_view>
#include <unordered_map>

namespace qv::ui {

using namespace window;

namespace {

// The page table as the names read it: where a control is, what kind it is and the name it has there.
struct PageRow {
    PageTab Tab;
    const char* Control;
    std::string_view Widget;
    std::string_view Anchor;
    std::string_view Name;
};

constexpr PageRow kRows[] = {
#define QV_CONTROL(tab, control, widget, state, anchor, dx, dy, width, height, name)                         \
    {PageTab::tab, #control, #widget, anchor, name},
#include "PageControls.def"
#undef QV_CONTROL
};

// A button's name holds its caption here.
constexpr QLatin1String kCaptionPlace("{}");
constexpr const char* kNameTemplate = "qvAccessibleNameTemplate";

const PageRow* RowOf(std::string_view control) {
    for (const PageRow& r : kRows)
        if (r.Control == control)
            return &r;
    return nullptr;
}

const Binding* BindingOf(std::string_view control) {
    for (const Binding& b : kBindings)
        if (b.Control == control)
            return &b;
    return nullptr;
}

// What to type into a control of each kind of the page table, or how to work it; "%1" stands for
// the number of characters the field holds. The numeric edits of amounts are the rest.
struct Hint {
    std::string_view Widget;
    const char* Text;
};
constexpr Hint kHints[] = {
    {"Edit", "Text of up to %1 characters"},
    {"ButtonEdit", "Text of up to %1 characters; F4 opens the Reporting Period dialog"},
    {"FeinEdit", "Employer identification number, nine digits"},
    {"SsnEdit", "Social security number, nine digits"},
    {"PhoneEdit", "Phone number, ten digits"},
    {"DateEdit", "Date; F4 opens a calendar"},
    {"List", "List; the arrow keys choose, Alt+Down opens it"},
    {"Toggle", "A box of the form; Space marks or clears it"},
    {"Radio", "Space chooses it"},
    {"Button", "Space presses it"},
    {"Link", "Space opens the list"},
    {"Shares", "Number"},
    {"Year", "Year"},
};

QString HintFor(std::string_view widget, const Binding* binding) {
    for (const Hint& h : kHints)
        if (h.Widget == widget) {
            const QString text = QString::fromLatin1(h.Text);
            return text.contains(QLatin1String("%1")) && binding != nullptr
                       ? text.arg(DefOf(binding->Field).Capacity())
                       : text;
        }
    return QStringLiteral("Amount");
}

// The note the form prints under a line's caption ("add lines 1 to 5", "line 4 or line 11 times
// .00125"), for the control's stamp; a column without a caption of its own takes that of its row.
QString NoteFor(int templatePage, const PageRow& row, const Binding* binding) {
    const std::vector<form::Stamp>& stamps = form::Layout(templatePage).Stamps;
    const form::Stamp* own = nullptr;
    for (const form::Stamp& s : stamps)
        if (row.Anchor.empty() ? binding != nullptr && s.Field == binding->Field : s.Item == row.Anchor) {
            own = &s;
            break;
        }
    if (own == nullptr)
        return {};
    if (!own->Caption.Note.empty())
        return Q(own->Caption.Note);
    for (const form::Stamp& s : stamps)
        if (s.Y == own->Y && !s.Caption.Note.empty())
            return Q(s.Caption.Note);
    return {};
}

// Keeps the descriptions of the page controls with what they show: a new tooltip (how a line was
// computed, the reason a text was refused) or a change of state is read out with the control.
class DescriptionKeeper : public QObject {
public:
    struct Facts {
        QString Hint;  // what to type, or how to work the control
        QString Title; // the field's caption, with which an explanation begins
        QString Rule;  // how a line the user does not type is set (a button, a list, a dialog)
        QString Note;  // the note the form prints on the line
    };

    explicit DescriptionKeeper(QObject* parent) : QObject(parent) {}

    void Track(QWidget* control, Facts facts) {
        facts_.insert(control, std::move(facts));
        control->installEventFilter(this);
        Refresh(control);
    }

    QString Describe(const QWidget* control) const {
        const auto it = facts_.constFind(control);
        if (it == facts_.constEnd())
            return {};
        // The tooltip's lines: where a value comes from, how it was made (an explanation begins with
        // the line's caption, which the name already says), why a text was refused.
        QStringList tip = control->toolTip().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString lead = it->Title + QStringLiteral(": ");
        for (QString& line : tip)
            if (!it->Title.isEmpty() && line.startsWith(lead))
                line = line.mid(lead.size());
        QStringList parts;
        if (Fixed(control)) {
            if (tip.isEmpty())
                parts << (!it->Rule.isEmpty() ? it->Rule : it->Note);
            parts << tip << QStringLiteral("Read-only");
        } else {
            parts << it->Hint << it->Rule << tip;
            if (!control->isEnabled())
                parts << QStringLiteral("Unavailable");
        }
        QStringList sentences;
        for (QString part : parts) {
            part = part.trimmed();
            if (part.endsWith(QLatin1Char('.')))
                part.chop(1);
            if (part.isEmpty())
                continue;
            part[0] = part[0].toUpper();
            sentences << part;
        }
        return sentences.join(QStringLiteral(". "));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTipChange:
        case QEvent::ReadOnlyChange:
        case QEvent::EnabledChange:
            Refresh(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A value the user cannot type: a read-only or disabled edit or list.
    static bool Fixed(const QWidget* control) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            return edit->isReadOnly() || !edit->isEnabled();
        if (const auto* list = qobject_cast<const QComboBox*>(control))
            return !list->isEnabled();
        return false;
    }

    void Refresh(QWidget* control) const {
        const QString text = Describe(control);
        if (control->accessibleDescription() != text)
            control->setAccessibleDescription(text);
    }

    QHash<const QWidget*, Facts> facts_;
};

} // namespace

void FollowCaption(QAbstractButton* button) {
    const QString pattern = button->property(kNameTemplate).toString();
    if (pattern.isEmpty())
        return;
    QString name = pattern;
    name.replace(kCaptionPlace, button->text());
    if (button->accessibleName() != name)
        button->setAccessibleName(name);
}

void NamePageControls(TfMain& window) {
    auto* keeper = new DescriptionKeeper(&window);

    // The tabs on which each field has a control: a field on more than one says which tab.
    std::unordered_map<FieldId, unsigned> tabsOf;
    for (const Binding& b : kBindings)
        if (const PageRow* row = RowOf(b.Control))
            tabsOf[b.Field] |= 1u << static_cast<unsigned>(row->Tab);

    for (size_t t = 0; t < static_cast<size_t>(PageTab::Count); ++t) {
        const auto tab = static_cast<PageTab>(t);
        const QString tabText = window.Tabs()->tabText(static_cast<int>(t));
        FormPageView* view = window.Page(tab)->page();
        view->setAccessibleName(Q(form::Layout(view->templatePage()).Name));
        window.Page(tab)->setAccessibleName(tabText);
        for (QWidget* control : window.PageControls(tab)) {
            const std::string name = control->objectName().toStdString();
            const PageRow* row = RowOf(name);
            const Binding* binding = BindingOf(name);
            if (row == nullptr)
                continue;
            if (!row->Name.empty()) {
                const QString pattern = Q(row->Name);
                if (pattern.contains(kCaptionPlace)) {
                    control->setProperty(kNameTemplate, pattern);
                    FollowCaption(static_cast<QAbstractButton*>(control));
                } else {
                    control->setAccessibleName(pattern);
                }
            } else if (binding != nullptr) {
                QString title = Q(FieldTitle(binding->Field));
                if (std::popcount(tabsOf[binding->Field]) > 1)
                    title += QStringLiteral(", %1 tab").arg(tabText);
                SetScreenReaderName(control, title);
            }
            DescriptionKeeper::Facts facts{
                HintFor(row->Widget, binding), {}, {}, NoteFor(view->templatePage(), *row, binding)};
            if (binding != nullptr) {
                facts.Title = Q(FieldTitle(binding->Field));
                facts.Rule = Q(EntryRule(binding->Field));
            }
            keeper->Track(control, std::move(facts));
            // The button at the end of a reporting period field opens the dialog (the button of a date
            // field names itself after its field).
            if (row->Widget == "ButtonEdit")
                for (auto* button :
                     control->findChildren<TrailingButton*>(QString(), Qt::FindDirectChildrenOnly))
                    button->setAccessibleName(QStringLiteral("Open the Reporting Period dialog for ") +
                                              control->accessibleName());
        }
    }
}

} // namespace qv::ui
