#pragma once

#include "Explanation.h"
#include "FileIdentity.h"
#include "Prompts.h"
#include "RecordFields.h"
#include "RecoveryCopies.h"
#include "ReturnHistory.h"
#include "ReturnLock.h"
#include "Services.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QAbstractButton;
class QFileSystemWatcher;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QLineEdit;
class QTabWidget;
class QTimer;
class QToolButton;

namespace qv {
class Franchise;
struct Finding;
class ScheduleTable;
} // namespace qv

namespace qv::ui {

class Announcer;
class ComparePanel;
class DateEdit;
class DiagnosticsPanel;
class EntryRefusals;
class ExplanationPanel;
class FormPageScroll;
class LinkButton;
class ListBox;
class NumericEdit;
enum class ScheduleList;

// The tabs of pcTax, in their order.
enum class PageTab : uint8_t { BalSheet, SchedBCD, F200, SchedA, MinMax, F200F, Count };

// The main window: six tabs with a picture of each form page and the controls laid over its boxes,
// the menus and toolbar of the file commands, and the one open return. The controls are the working
// copy of the return; the recalculation cycle (FormToRecord, ComputeReturn, RecordToForm) runs when
// the user moves into a field.
//
// Commands called directly (as the tests do) raise the errors that end them; the window's actions
// show those in the error box.
class TfMain : public QMainWindow {
    Q_OBJECT

public:
    // Creates the window and a new return; touches no schedule table.
    TfMain(Services& services, Prompts& prompts, QWidget* parent = nullptr);
    ~TfMain() override;

    // The file Save writes to: a path (UTF-8), or "Untitled".
    std::string CurrentFileName;
    // The folder last used for return files, with its trailing separator.
    std::string LastDir;
    // Set by every FormToRecord; cleared by New, an import and a completed save.
    bool Modified = false;
    // The file named on the command line, opened at the first showing.
    std::string PendingFileName;
    // A copy of the WholeDollars setting: amount fields take whole dollars only.
    bool WholeDollarEntry = false;
    // Set when the return's file is open in another program (which holds its lock): the window
    // never writes it, and Save asks for another name.
    bool ReadOnlyReturn = false;
    // Where the recovery copies of unsaved work go (the per-user data folder unless set before the
    // first showing); empty: none are written.
    std::string RecoveryFolder;

    Franchise& Doc() { return *doc_; }
    // The folder of the program, with its trailing separator.
    std::string ProgramFolder() const;

    // File commands. The save commands return true when the return was written.
    void FileNew1Execute();
    void FileOpen1Execute();
    bool FileSave1Execute();
    bool FileSaveAs1Execute();
    void FileImport1Execute();
    void FileExit1Execute();
    void FilePrint1Execute();
    void FilePrintSelectedExecute();
    // Reads last year's return and lists beside the open one what differs, in the panel under the
    // pages, until the panel is closed.
    void FileComparePriorExecute();
    ComparePanel* Comparison() const { return compare_; }
    void EditOptionsExecute();
    // Takes back the last change to the return, or does again the last one taken back; the tab of
    // its field is shown and the field takes the focus.
    void EditUndoExecute();
    void EditRedoExecute();
    const ReturnHistory& History() const { return history_; }

    // Crash recovery: a few seconds after a change the return is copied into the recovery folder,
    // and the copy goes when the return is saved, replaced or closed. These write the copy now
    // (when there are changes it lacks) and wait for it.
    void WriteRecoveryCopy();
    void WaitForRecoveryCopy();

    // Help commands.
    void HelpAbout1Execute();
    void actSupportExecute();
    void actCheckForUpdatesExecute();

    // The schedule links: the "Add More" lists of Schedules C and D, and the attach-schedule lists
    // whose totals are balance-sheet lines 5 and 8.
    void urlSubsidiariesClick();
    void urlAffiliatesClick();
    void urlCurrDebtClick();
    void urlAttachOthCurrAssetsClick();
    void urlAttachOthCurrInvestClick();

    // The reporting period and interest dialogs, and the Form 200-F months that follow each other.
    void e200ReportPeriodButtonClick();
    void eMMReportPeriodButtonClick();
    void btne200Line14Click();
    void bMMLine3Click();
    void RTCBeginCloseUp();
    void RTCEndCloseUp();

    // The binding and the recalculation cycle.
    void FormToRecord();
    void RecordToForm();
    void eBsEINEnter();
    void e200Line17Exit();

    // Entry rules of the Form 200 and Min/Max lines.
    void btne200Line13Click();
    void btne200Line15Click();
    void btne200Line16Click();
    void bMMLine2Click();
    void bMMLine4Click();
    void bMMLine5Click();

    // Options.
    void ReadWholeDollarEntry();
    void ApplyAmountFormats();

    // Zoom of all six pages together.
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    double Zoom() const;

    // Diagnostics: the panel under the pages, refreshed by every cycle, and the way to a finding's
    // field: its tab is shown and the control of its first field takes the focus (for a schedule
    // row, the link that opens the list).
    DiagnosticsPanel* Diagnostics() const { return diagnostics_; }
    void GoToFinding(const Finding& finding);

    // How each computed line was made (frmMainExplain.cpp): the explanations of the last
    // computation, the Explanation panel beside the Diagnostics panel, and the tooltips of the
    // computed lines, refreshed with the diagnostics. ExplainControl shows in the panel how the line
    // a control shows was made, or what the field is; a click on a computed line recalculates first,
    // as entering a field does.
    const Explanations& LastExplanations() const { return explanations_; }
    ExplanationPanel* ExplainPanel() const { return explanation_; }
    void ExplainControl(QWidget* control, bool recalculate);

    // For the keyboard alone and the screen reader (frmMainAccess.cpp). Reading Mode: Tab, Backtab
    // and Enter visit the lines the user cannot type into too, as read-only fields in the page's
    // order, so every computed total can be read; off, they pass them by as a typist wants. Kept per
    // user. F6 and Shift+F6 move the focus from the page to the Comparison, Diagnostics and
    // Explanation panels and back to the field it came from. The announcer says what changed where
    // the focus is not: a refused text, the count of errors and warnings after a recalculation, and
    // the outcome of Save and Print.
    void SetReadingMode(bool on);
    bool ReadingMode() const { return readingMode_; }
    void FocusNextPane(bool forward);
    Announcer* Announcements() const { return announcer_; }

    PageTab ActiveTab() const;
    QTabWidget* Tabs() const { return pcTax_; }
    FormPageScroll* Page(PageTab tab) const { return pages_[static_cast<size_t>(tab)]; }
    // The controls of a page in tab order.
    const std::vector<QWidget*>& PageControls(PageTab tab) const { return order_[static_cast<size_t>(tab)]; }

signals:
    // The first showing has finished, including the opening of the pending file.
    void readyForInput();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Bound;

    // One step of the history for the scope's lifetime: what the record and the tables are at its
    // end, against what they were at its start, is one change to take back. Scopes nest; the
    // outermost makes the step. The name and the focus default to the first field the controls
    // changed.
    class StepScope {
    public:
        explicit StepScope(TfMain& window, std::string name = {}, std::string focus = {});
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        TfMain& window_;
    };
    void BeginStep(std::string name, std::string focus);
    void EndStep() noexcept;
    // What Undo calls a change of the field a control shows ("registered agents fee").
    std::string StepNameOf(const QWidget* control) const;
    // Whether a bound field differs between the two records as the user sees it; and whether any does.
    static bool SameToTheUser(const Bound& b, const ReturnRecord& before, const ReturnRecord& after);
    bool ChangedForTheUser(const ReturnRecord& before, const ReturnRecord& after) const;
    // Names the step after the first field that FormToRecord changed against `before`.
    void NoteEntered(const ReturnRecord& before);
    // New and Open start a history of their own.
    void ClearHistory();
    // True when the focused field shows a text typed since the user entered it.
    bool FocusedFieldTyped() const;
    void NoteFocusedText();
    void ShowHistoryStep(const std::string& focus);
    void UpdateUndoActions();
    // The file of the open return: its lock, taken when it is opened or saved under a name, and
    // what it was then, to tell whether another program has written it since.
    struct FileClaim {
        std::optional<ReturnLock> Lock;
        bool ReadOnly = false;
        std::string Unlocked; // why no lock could be had, when none could
    };
    enum class Overwrite { Yes, SaveAs, Cancel };
    void BuildFileGuard();
    // The lock of a file about to be opened (or written, when forSaving): nullopt when the user
    // would rather not open it read-only, or, when saving, because another program holds it (said).
    std::optional<FileClaim> ClaimFile(const std::string& path, bool forSaving);
    // The file is now the return's, under the claim.
    void KeepFile(const std::string& path, FileClaim claim);
    void LetGoOfFile();
    void NoteFileOnDisk(const std::string& path);
    FileChange ChangeOnDisk() const;
    void NoticeChangeOnDisk();
    // Before Save writes over the return's file: asks when another program changed it.
    Overwrite ConfirmOverwrite(const std::string& path);
    void BuildRecovery();
    RecoveryCopies& Recovery();
    void ChangedSinceRecovery();
    void DiscardRecoveryCopy();
    // At the first showing: one question per copy a crashed run left.
    void OfferRecovery();
    bool RestoreRecoveryCopy(const RecoveryCopies::Copy& copy);
    // Whether Ctrl+Z (Ctrl+Y, Ctrl+Shift+Z) in that control belongs to the window's history.
    bool WindowTakesUndoKey(QObject* watched, QKeyEvent* key) const;

    void FormCreate();
    void FormShow();
    // Asks before unsaved work is replaced; false when the command must stop.
    bool ConfirmDiscard();
    // Reads a return file (of any edition) into a return of its own, which replaces the open one
    // only once it has been read.
    void OpenReturn(const std::string& path);
    // The title: the corporation, the file and the modified mark.
    void UpdateTitle();
    // File > Open Recent: the last return files opened or saved, the most recent first.
    std::vector<std::string> RecentFiles() const;
    void KeepRecentFiles(const std::vector<std::string>& files);
    void NoteRecentFile(const std::string& path);
    void UpdateRecentMenu();
    void OpenRecentFile(const std::string& path);
    // Computes the return and writes it to path, which becomes CurrentFileName once written.
    void WriteReturn(const std::string& path);
    // The new return of a fresh start.
    std::unique_ptr<Franchise> NewReturn() const;
    // The cycle's computation; a computation that stops leaves what it reached and is reported after
    // the controls show it.
    void ComputeAndShow();
    // Runs a command from a menu, a button or a key; the error that ends it goes to the error box.
    template <class F>
    void Run(F&& command);

    void BuildPages();
    void BuildActions();
    void BuildDiagnostics(QMenu* view);
    void BuildExplanations();
    void BuildAccessibility();
    // After a save or print command: says whether the return was saved, or printed.
    void AnnounceSaved();
    void AnnouncePrinted(bool printed);
    // After the diagnostics: says a text refused since, and the count of errors and warnings when it
    // has changed.
    void AnnounceFindings();
    // Back from a panel to the field the focus left for it (or the page's first field).
    void ReturnToPage();
    // Whether Tab stops at the control: one the user works, or in Reading Mode one that shows a value.
    bool TabStopsAt(const QWidget* control) const;
    // After the diagnostics: the tooltips and the panel follow the figures shown.
    void ShowExplanations();
    // From an explanation to one of its lines: a computed one is shown with its explanation, an
    // entry takes the focus as a finding's field does.
    void GoToExplained(FieldId field);
    // Lists the findings of the return as it stands; the message of a computation that stopped
    // becomes one of them.
    void ShowDiagnostics(std::string_view computationError = {});
    // After a print: the status bar says where the PDF went and whether the printed return has errors.
    void NotePrinted(const std::string& pdfPath);
    void BuildCompare(QMenu* file);
    // Compares the open return with last year's again, when the comparison is shown.
    void RefreshComparison();
    // The control that shows a field, preferring one that takes the focus, on the tab shown.
    QWidget* ControlOf(FieldId field) const;
    void UpdateEditActions();
    void RefreshPenalties();
    void ToggleFee(NumericEdit* line, int64_t feeDollars);
    void OpenAddMoreList(ScheduleList list, const ScheduleTable& table, LinkButton* link);
    // Shows the list and totals the table's two amount columns into the balance-sheet line.
    void AttachSchedule(ScheduleList list, ScheduleTable& table, NumericEdit* everywhere,
                        NumericEdit* oklahoma);
    void EditReportPeriodOf(QLineEdit* edit);
    void EditInterestFrom(DateEdit* dueDate);
    // Takes back the texts the fields could not read: the fields show the return's values again.
    // False when there were none.
    bool TakeBackRefusals();
    // Moves the focus to the next (or previous) control of the page that can take it, wrapping.
    bool MoveFocus(QWidget* from, bool next);
    QWidget* Control(const char* name) const;
    template <class T>
    T* Control(const char* name) const;

    Services& services_;
    Prompts& prompts_;
    std::unique_ptr<Franchise> doc_;
    bool shown_ = false;
    bool settingsFailureShown_ = false;

    QTabWidget* pcTax_ = nullptr;
    std::vector<FormPageScroll*> pages_;
    std::vector<std::vector<QWidget*>> order_;
    std::vector<Bound> bound_;
    std::unordered_map<const QObject*, unsigned> triggers_;
    std::unordered_map<const QObject*, PageTab> pageOf_;
    std::vector<NumericEdit*> entryAmounts_;
    std::unique_ptr<EntryRefusals> refusals_;

    ReturnHistory history_;
    std::unique_ptr<TableChangeRecorder> rowRecorder_;
    int stepDepth_ = 0;
    ReturnRecord stepBefore_;
    std::string stepName_, stepFocus_;
    // The field the user entered last and the text it showed then.
    QLineEdit* enteredEdit_ = nullptr;
    QString enteredText_;
    QMetaObject::Connection typingWatch_;

    std::optional<ReturnLock> lock_;
    std::optional<FileIdentity> onDisk_;
    std::string onDiskPath_;
    bool changeNoticed_ = false;
    QFileSystemWatcher* watcher_ = nullptr;

    std::unique_ptr<RecoveryCopies> recovery_;
    std::string recoveryId_;
    QTimer* recoveryTimer_ = nullptr;
    QFutureWatcher<void> recoveryWrite_;
    bool recoveryDirty_ = false;
    bool recoveryFailureShown_ = false;

    // Controls the entry rules use.
    NumericEdit *e200Line12_ = nullptr, *e200Line13_ = nullptr, *e200Line15_ = nullptr,
                *e200Line16_ = nullptr;
    NumericEdit *eMMLine2_ = nullptr, *eMMLine4_ = nullptr, *eMMLine5_ = nullptr;
    ListBox* eMMLine1_ = nullptr;
    QAbstractButton *btne200Line13_ = nullptr, *btne200Line14_ = nullptr, *btne200Line15_ = nullptr,
                    *btne200Line16_ = nullptr;
    QAbstractButton *bMMLine2_ = nullptr, *bMMLine3_ = nullptr, *bMMLine4_ = nullptr, *bMMLine5_ = nullptr;
    ListBox *RTCBegin_ = nullptr, *RTCEnd_ = nullptr;

    QAction *FileNew1_ = nullptr, *FileOpen1_ = nullptr, *FileSave1_ = nullptr, *FileSaveAs1_ = nullptr,
            *FileImport1_ = nullptr, *FilePrint1_ = nullptr, *FilePrintSelected_ = nullptr,
            *FileExit1_ = nullptr;
    QAction *EditCut1_ = nullptr, *EditCopy1_ = nullptr, *EditPaste1_ = nullptr, *EditOptions_ = nullptr;
    QAction *EditUndo_ = nullptr, *EditRedo_ = nullptr;
    QMenu* FileRecent_ = nullptr;
    QAction* ViewDiagnostics_ = nullptr;
    DiagnosticsPanel* diagnostics_ = nullptr;
    ComparePanel* compare_ = nullptr;
    QAction* FileComparePrior_ = nullptr;
    QLabel* diagnosticsCount_ = nullptr;
    ExplanationPanel* explanation_ = nullptr;
    Announcer* announcer_ = nullptr;
    bool readingMode_ = false;
    QAction* ViewReadingMode_ = nullptr;
    // The field the focus left for a panel, where F6 brings it back.
    QPointer<QWidget> paneReturn_;
    // Set by a print that wrote its PDF, for the command's announcement.
    bool printed_ = false;
    size_t announcedErrors_ = 0, announcedWarnings_ = 0;
    // The messages of the refused texts said so far, so that each is said once.
    std::vector<std::string> announcedRefusals_;
    Explanations explanations_;
    QLineEdit* editTarget_ = nullptr;
    QMetaObject::Connection selectionWatch_;
};

} // namespace qv::ui
