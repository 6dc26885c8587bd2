/*
 * Moves figures between the form's controls and the return record and runs the entry cycle.
 * FormToRecord reads each bound control of the shown tab through the field codec and stores what
 * it can read; text it cannot read goes to the refusals instead. RecordToForm writes the record
 * back into every bound control not holding a refused text, with the control's signals blocked,
 * and then sets the fee and penalty button captions. eBsEINEnter is the cycle the handlers end
 * with: snapshot the record, FormToRecord, NoteEntered with the snapshot, then compute and
 * refresh. The fee and penalty buttons and the Options dialog set controls first and then run that
 * cycle.
 */
#include "AccessibleNames.h"
#include "ComputeReturn.h"
#include "DateEdit.h"
#include "EntryRefusals.h"
#include "ExactMoney.h"
#include "FieldCodec.h"
#include "ListBox.h"
#include "MainWindowParts.h"
#include "MaskEdit.h"
#include "NumericEdit.h"
#include "fOptions.h"
#include "frmMain.h"
#include "uFranchise.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <exception>

namespace qv::ui {

using namespace window;

namespace {

// A Boolean field is one byte at its offset, where any non-zero byte is set; any other kind is set
// only when its text is exactly "Y".
bool FlagSet(const ReturnRecord& r, const FieldDef& def) {
    if (def.Kind == FieldKind::Boolean)
        return r.Bytes[def.Offset] != 0;
    return r.GetText(def) == "Y";
}
void SetFlag(ReturnRecord& r, const FieldDef& def, bool set) {
    if (def.Kind == FieldKind::Boolean)
        r.Bytes[def.Offset] = set ? 1 : 0;
    else
        r.SetText(def, set ? "Y" : "N");
}

// A tenth of an amount, to cents, halves away from zero: the penalty of a tax.
Money Tenth(Money amount) {
    // Rounds in units to a whole number of cents and then scales back up: 123.45 is 12345 cents, a
    // tenth is 1234.5, and that gives 12.35 (and -123.45 gives -12.35).
    return Money::FromUnits(static_cast<int64_t>(
        exact::DivRoundHalfAway(amount.Units(), 10 * exact::kUnitsPerCent) * exact::kUnitsPerCent));
}

// The items are written as the form lists them ("20000.00"), whatever the regional settings.
Money ItemAmount(const QComboBox* list) {
    // No item chosen counts as zero.
    if (list->currentIndex() < 0)
        return Money();
    const codec::ReadResult r =
        codec::Read(codec::Kind::Amount, list->currentText().toStdString(), RegionalSettings::UnitedStates());
    // Text that does not read as an amount, or an amount that does not fit Money, also counts as
    // zero.
    return r ? r.Get().Number.ToMoney().value_or(Money()) : Money();
}

// What a control of a typed field holds, read by the field codec: the value, or why its text is
// none; and that text, as a message quotes it.
struct Entry {
    codec::ReadResult Read;
    QString Text;
};

// The widget must be of the class its conversion implies, because each branch casts it without a
// check. Masked fields are read from their stored text, not from the text they show.
Entry ReadControl(Conv conversion, FieldId field, QWidget* widget, const RegionalSettings& regional) {
    switch (conversion) {
    case Conv::Masked: {
        const QString text = static_cast<MaskEdit*>(widget)->storedText();
        return {codec::Read(codec::KindOf(field), text.toStdString(), regional), text};
    }
    case Conv::Amount:
    case Conv::Number:
    case Conv::Whole: {
        auto* e = static_cast<NumericEdit*>(widget);
        return {e->read(), e->text()};
    }
    case Conv::Date:
    case Conv::DateText: {
        auto* e = static_cast<DateEdit*>(widget);
        return {e->read(), e->text()};
    }
    default: {
        const QString text = static_cast<QLineEdit*>(widget)->text();
        return {codec::Read(codec::KindOf(field), text.toStdString(), regional), text};
    }
    }
}

// The text a date control shows for a signature date kept as text: the date in the user's short
// date, or a text that is no date as it is.
QString DateTextShown(const ReturnRecord& r, const FieldDef& def, const RegionalSettings& regional) {
    const codec::Value v = codec::Load(r, def);
    // A kept text is shown as it is, and an empty text with no date shows empty. Only a real date
    // is formatted.
    if (!v.Text.empty() || v.Date == 0)
        return FromRecord(v.Text);
    return QString::fromStdString(codec::Write(codec::Kind::Date, v, {}, regional));
}

// The Min/Max tax item that shows an amount: 10.00 and 20,000.00 have their own, anything else is 0.00.
int MinMaxTaxItem(Money amount) {
    // For example, 10.00 gives item 1, 20,000.00 gives item 2, and 500.00 gives item 0.
    if (amount == Money::FromDollars(10))
        return 1;
    if (amount == Money::FromDollars(20000))
        return 2;
    return 0;
}

} // namespace

// The dialog is destroyed at the end of this block, so the settings it wrote are read only after
// it has closed.
void TfMain::EditOptionsExecute() {
    {
        TfrmOptions options(services_.settings, this);
        options.exec();
    }
    ReadWholeDollarEntry();
    ApplyAmountFormats();
}

void TfMain::ReadWholeDollarEntry() {
    WholeDollarEntry = services_.settings.ReadBool(Setting::WholeDollars);
}

void TfMain::ApplyAmountFormats() {
    // Disabled amount controls keep their format. Signals are blocked so that reformatting an
    // entry does not reach the control's change handlers.
    for (NumericEdit* e : entryAmounts_) {
        if (!e->isEnabled())
            continue;
        const QSignalBlocker block(e);
        e->setWholeNumbersOnly(WholeDollarEntry);
        if (WholeDollarEntry)
            e->setDisplayFormat(kWholeEntry, NumericEdit::FormatChange::RoundHalfEven);
        else
            e->setDisplayFormat(kCentsEntry, NumericEdit::FormatChange::Keep);
    }
}

// ---------------------------------------------------------------------------------------------
// The binding and the cycle.

PageTab TfMain::ActiveTab() const {
    // The tab index is taken to be a PageTab, so the pages must be in the enum's order.
    return static_cast<PageTab>(pcTax_->currentIndex());
}

void TfMain::RefreshPenalties() {
    // A penalty that is on follows its tax: Min/Max line 4 the item chosen now, Form 200 line 15 the
    // line 12 shown, which is that of the previous computation.
    if (eMMLine4_->money() != Money()) {
        // Signals are blocked so that setting the penalty here does not start another entry cycle
        // from inside this one.
        const QSignalBlocker block(eMMLine4_);
        eMMLine4_->setMoney(Tenth(ItemAmount(eMMLine1_)));
    }
    if (e200Line15_->money() != Money()) {
        const QSignalBlocker block(e200Line15_);
        e200Line15_->setMoney(Tenth(e200Line12_->money()));
    }
}

// Marks the return modified even when no value changes. Only binds whose Tabs mask has the current
// tab's bit are read: for tab index 2 the mask is 4.
void TfMain::FormToRecord() {
    Modified = true;
    RefreshPenalties();
    ReturnRecord& r = doc_->Record;
    const unsigned tab = 1u << pcTax_->currentIndex();
    for (const Bound& b : bound_) {
        if ((b.Bind->Tabs & tab) == 0)
            continue;
        const FieldDef& def = *b.Def;
        switch (b.Bind->Conversion) {
        case Conv::DateText:
            // A signature date kept as the text it was given is left as it is until it is changed.
            if (static_cast<DateEdit*>(b.Widget)->text() == DateTextShown(r, def, services_.regional)) {
                // Marking it read clears any earlier refusal, and the record keeps its text.
                refusals_->Read(b.Widget);
                break;
            }
            [[fallthrough]];
        case Conv::Text:
        case Conv::Masked:
        case Conv::Amount:
        case Conv::Number:
        case Conv::Whole:
        case Conv::Date: {
            // What the field shows, read by its kind; a text that cannot be read leaves the return's
            // value and stays in the field with the reason.
            const Entry entry = ReadControl(b.Bind->Conversion, b.Bind->Field, b.Widget, services_.regional);
            if (!entry.Read) {
                refusals_->Refused(b.Widget, b.Bind->Field, entry.Text.toStdString(), entry.Read.Reason());
                break;
            }
            refusals_->Read(b.Widget);
            codec::Store(r, def, entry.Read.Get());
            break;
        }
        case Conv::Item: {
            auto* list = static_cast<ListBox*>(b.Widget);
            // With no item chosen, an empty text is stored.
            r.SetText(def, list->currentIndex() < 0 ? std::string() : ToRecord(list->currentText()));
            break;
        }
        case Conv::ItemAmount:
            r.SetMoney(def, ItemAmount(static_cast<ListBox*>(b.Widget)));
            break;
        case Conv::Toggle:
            SetFlag(r, def, static_cast<QAbstractButton*>(b.Widget)->isChecked());
            break;
        case Conv::Opposite:
            // Takes the pair field's value as the record holds it at this point of the loop.
            SetFlag(r, def, !FlagSet(r, *b.PairDef));
            break;
        case Conv::Shown:
        // These controls only display the record and are never read back.
        case Conv::ShownIfChanged:
            break;
        }
    }
}

void TfMain::RecordToForm() {
    const ReturnRecord& r = doc_->Record;
    const bool changed = r.IsYes(fld::AddressChange);
    // Each control is written only when it differs from the record, so text the user formatted
    // differently but meaning the same value stays as it was typed.
    auto setText = [](QLineEdit* e, const QString& text) {
        if (e->text() != text)
            e->setText(text);
    };
    for (const Bound& b : bound_) {
        // A text the field could not read stays until it is corrected or undone.
        if (refusals_->Holds(b.Widget))
            continue;
        const FieldDef& def = *b.Def;
        const QSignalBlocker block(b.Widget);
        switch (b.Bind->Conversion) {
        case Conv::Text:
            setText(static_cast<QLineEdit*>(b.Widget), FromRecord(r.GetText(def)));
            break;
        case Conv::DateText:
            setText(static_cast<QLineEdit*>(b.Widget), DateTextShown(r, def, services_.regional));
            break;
        case Conv::ShownIfChanged:
            // Shown only while the address change flag is yes; otherwise the field is emptied.
            setText(static_cast<QLineEdit*>(b.Widget), changed ? FromRecord(r.GetText(def)) : QString());
            break;
        case Conv::Masked:
        case Conv::Shown: {
            auto* e = static_cast<MaskEdit*>(b.Widget);
            const QString text = FromRecord(r.GetText(def));
            if (e->storedText() != text)
                e->setStoredText(text);
            break;
        }
        case Conv::Amount: {
            auto* e = static_cast<NumericEdit*>(b.Widget);
            const Money m = r.GetMoney(def);
            // Rewritten when the text is empty, cannot be read, or holds another amount.
            if (e->text().isEmpty() || !e->read() || e->money() != m)
                e->setMoney(m);
            break;
        }
        case Conv::Number: {
            auto* e = static_cast<NumericEdit*>(b.Widget);
            const double v = r.GetDouble(def);
            if (e->text().isEmpty() || !e->read() || e->value() != v)
                e->setValue(v);
            break;
        }
        case Conv::Whole: {
            auto* e = static_cast<NumericEdit*>(b.Widget);
            const int v = r.GetInt32(def);
            if (e->text().isEmpty() || !e->read() || e->intValue() != v)
                e->setIntValue(v);
            break;
        }
        case Conv::Date: {
            auto* e = static_cast<DateEdit*>(b.Widget);
            const DateValue v = r.GetDouble(def);
            // Also rewritten when a zero date shows text, or a non-zero date shows none.
            if (!e->read() || e->date() != v || (v == 0) != e->text().isEmpty())
                e->setDate(v);
            break;
        }
        case Conv::Item: {
            auto* list = static_cast<ListBox*>(b.Widget);
            const QString text = FromRecord(r.GetText(def));
            if (list->currentIndex() < 0 || list->currentText() != text)
                list->selectText(text);
            break;
        }
        case Conv::ItemAmount: {
            auto* list = static_cast<ListBox*>(b.Widget);
            const int item = MinMaxTaxItem(r.GetMoney(def));
            if (list->currentIndex() != item)
                list->setCurrentIndex(item);
            break;
        }
        case Conv::Toggle: {
            auto* button = static_cast<QAbstractButton*>(b.Widget);
            const bool set = FlagSet(r, def);
            if (button->isChecked() != set)
                button->setChecked(set);
            break;
        }
        case Conv::Opposite: {
            auto* button = static_cast<QAbstractButton*>(b.Widget);
            const bool set = !FlagSet(r, *b.PairDef);
            if (button->isChecked() != set)
                button->setChecked(set);
            break;
        }
        }
    }
    // The captions follow the amounts: a fee or penalty is on exactly when its line is not zero.
    auto caption = [](QAbstractButton* b, Money line, const char* off) {
        // Any non-zero line shows "Remove"; a zero line shows the caption passed in.
        const QString text = line != Money() ? QStringLiteral("Remove") : QString::fromLatin1(off);
        if (b->text() != text) {
            b->setText(text);
            FollowCaption(b);
        }
    };
    caption(btne200Line13_, r.Get(fld::F200Line13), "Add");
    caption(btne200Line15_, r.Get(fld::F200Line15), "Calculate");
    caption(btne200Line16_, r.Get(fld::F200Line16), "Add");
    caption(bMMLine2_, r.Get(fld::MMLine2), "Add");
    caption(bMMLine4_, r.Get(fld::MMLine4), "Calculate");
    caption(bMMLine5_, r.Get(fld::MMLine5), "Add");
    UpdateTitle();
}

void TfMain::ComputeAndShow() {
    std::exception_ptr error;
    try {
        // The exception is held so that the form and the diagnostics are still refreshed, with its
        // message, before it is rethrown.
        ComputeReturn(*doc_, &explanations_);
    } catch (...) {
        error = std::current_exception();
    }
    RecordToForm();
    NoteFocusedText();
    ShowDiagnostics(error ? MessageOf(error) : std::string());
    if (error)
        std::rethrow_exception(error);
}

void TfMain::eBsEINEnter() {
    StepScope step(*this);
    // The record as it was before reading, so NoteEntered can compare it with what this entry
    // changed.
    const ReturnRecord shown = doc_->Record;
    FormToRecord();
    NoteEntered(shown);
    ComputeAndShow();
}

void TfMain::e200Line17Exit() {
    eBsEINEnter();
}

// ---------------------------------------------------------------------------------------------
// Entry rules.

void TfMain::ToggleFee(NumericEdit* line, int64_t feeDollars) {
    StepScope step(*this, StepNameOf(line), {});
    // Turns the fee on at its dollar amount when the line is zero, and otherwise clears it. The
    // cycle then reads the new amount into the record.
    line->setMoney(line->money() == Money() ? Money::FromDollars(feeDollars) : Money());
    eBsEINEnter();
}

void TfMain::btne200Line13Click() {
    ToggleFee(e200Line13_, 100);
}

void TfMain::btne200Line16Click() {
    ToggleFee(e200Line16_, 15);
}

void TfMain::bMMLine2Click() {
    ToggleFee(eMMLine2_, 100);
}

void TfMain::bMMLine5Click() {
    ToggleFee(eMMLine5_, 15);
}

void TfMain::btne200Line15Click() {
    StepScope step(*this, StepNameOf(e200Line15_), {});
    e200Line15_->setMoney(e200Line15_->money() == Money() ? Tenth(e200Line12_->money()) : Money());
    eBsEINEnter();
}

void TfMain::bMMLine4Click() {
    StepScope step(*this, StepNameOf(eMMLine4_), {});
    eMMLine4_->setMoney(eMMLine4_->money() == Money() ? Tenth(ItemAmount(eMMLine1_)) : Money());
    eBsEINEnter();
}

} // namespace qv::ui
