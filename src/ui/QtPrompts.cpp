/*
 * Puts the Prompts interface on Qt: message boxes through QMessageBox, file dialogs through
 * QFileDialog, and opening files or addresses through QDesktopServices. Every text crosses from
 * UTF-8 through Q, and every box is modal, parented to parent_ and titled with the application's
 * display name. Question and Warning share Ask, which maps the button set to Qt's standard buttons
 * and Qt's answer back to an Answer. The open and save dialogs share StartPath for the starting
 * place, QtFileFilter for the filter list and WithSuffix for the returned name.
 */
#include "QtPrompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace qv::ui {

namespace {

// Built from pointer and length, so the view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Any value other than YesNoCancel gives just Yes and No.
QMessageBox::StandardButtons ButtonsOf(Notices::Buttons buttons) {
    if (buttons == Notices::Buttons::YesNoCancel)
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    return QMessageBox::Yes | QMessageBox::No;
}

// Every result other than Yes or No is read as Cancel.
Notices::Answer AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Notices::Answer::Yes;
    case QMessageBox::No:
        return Notices::Answer::No;
    default:
        return Notices::Answer::Cancel;
    }
}

Notices::Answer Ask(QWidget* parent, QMessageBox::Icon icon, std::string_view text,
                    Notices::Buttons buttons) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), Q(text), ButtonsOf(buttons), parent);
    // Yes is the default whichever set is shown, so Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    return AnswerOf(box.exec());
}

// A name typed without an extension gets the default one, as the Windows dialogs did.
std::string WithSuffix(const QString& chosen, const std::string& suffix) {
    QString name = chosen;
    // The suffix is added only when the name has no extension and no file of exactly that name
    // exists: with "fti", "report" becomes "report.fti", while an existing file named "report" is
    // returned as it is.
    if (!suffix.empty() && QFileInfo(name).suffix().isEmpty() && !QFileInfo(name).exists())
        name += "." + Q(suffix);
    return name.toStdString();
}

// Folder "/data" with FileName "a.fti" starts at "/data/a.fti"; an absolute FileName ignores
// Folder; an empty FileName starts in Folder alone.
QString StartPath(const Prompts::FileDialog& dialog) {
    if (dialog.FileName.empty())
        return Q(dialog.Folder);
    const QFileInfo name(Q(dialog.FileName));
    if (name.isAbsolute())
        return name.filePath();
    return QDir(Q(dialog.Folder)).filePath(name.filePath());
}

} // namespace

QString QtFileFilter(std::string_view filter) {
    // "Description|pattern|Description|pattern": Qt wants "Description (pattern)" entries, and the
    // descriptions here already carry their patterns.
    const QStringList parts = Q(filter).split('|');
    QStringList entries;
    // Only the even parts, the descriptions, are kept: the four parts of "Franchise Files
    // (*.fti)|*.fti|All Files (*.*)|*.*" give "Franchise Files (*.fti);;All Files (*.*)".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        entries << parts[i];
    return entries.join(";;");
}

void QtPrompts::Beep() {
    QApplication::beep();
}

void QtPrompts::Error(std::string_view text) {
    QMessageBox::critical(parent_, QApplication::applicationDisplayName(), Q(text));
}

void QtPrompts::Information(std::string_view text) {
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), Q(text));
}

Notices::Answer QtPrompts::Question(std::string_view text, Buttons buttons) {
    return Ask(parent_, QMessageBox::Question, text, buttons);
}

Notices::Answer QtPrompts::Warning(std::string_view text, Buttons buttons) {
    return Ask(parent_, QMessageBox::Warning, text, buttons);
}

std::optional<size_t> QtPrompts::Choose(std::string_view text, const std::vector<std::string>& buttons) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), Q(text),
                    QMessageBox::NoButton, parent_);
    // The caption buttons are kept in order, so a button's position in shown is the index
    // returned.
    std::vector<QPushButton*> shown;
    for (const std::string& caption : buttons)
        shown.push_back(box.addButton(Q(caption), QMessageBox::AcceptRole));
    if (!shown.empty())
        box.setDefaultButton(shown.front());
    // Escape and the close button answer nothing: the caller keeps things as they are.
    QPushButton* none = box.addButton(QMessageBox::Cancel);
    // The hidden Cancel button is the escape button, so Escape and the close box click it; it
    // matches no shown button, and the loop below falls through to nullopt.
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    for (size_t i = 0; i < shown.size(); ++i)
        if (box.clickedButton() == shown[i])
            return i;
    return std::nullopt;
}

std::optional<std::string> QtPrompts::OpenFileName(const FileDialog& dialog) {
    QFileDialog box(parent_, QString(), StartPath(dialog), QtFileFilter(dialog.Filter));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet opens a blank return under that name.
    box.setFileMode(QFileDialog::AnyFile);
    box.setDefaultSuffix(Q(dialog.DefaultSuffix));
    // A cancelled dialog, or one that selected nothing, returns nullopt.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return WithSuffix(box.selectedFiles().front(), dialog.DefaultSuffix);
}

std::optional<std::string> QtPrompts::SaveFileName(const FileDialog& dialog) {
    QFileDialog box(parent_, QString(), StartPath(dialog), QtFileFilter(dialog.Filter));
    box.setAcceptMode(QFileDialog::AcceptSave);
    // Save As asks about an existing file itself.
    box.setOption(QFileDialog::DontConfirmOverwrite);
    box.setDefaultSuffix(Q(dialog.DefaultSuffix));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return WithSuffix(box.selectedFiles().front(), dialog.DefaultSuffix);
}

bool QtPrompts::OpenUrl(std::string_view url) {
    const QString text = Q(url);
    // An absolute path becomes a file URL, so the desktop opens it with its viewer; any other
    // text, a web address say, is parsed as a URL as it stands.
    const QUrl target = QFileInfo(text).isAbsolute() ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(target);
}

} // namespace qv::ui
