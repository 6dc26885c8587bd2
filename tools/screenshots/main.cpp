// Draws each tab of the main window, with a return open, into a PNG picture:
//   window_pictures RETURN.fti OUTDIR
// writes OUTDIR/window-balance-sheet.png ... OUTDIR/window-form-200f.png, OUTDIR/window.png of the
// whole window on its first tab, with the Diagnostics panel when the return has findings,
// OUTDIR/window-field-looks.png, the looks of the fields for the README's style guide: balance-sheet
// lines 26 to 31 with an entry, the entry holding the focus, a text the field refused and the
// computed lines 28a and 28b, and OUTDIR/window-explanation.png of the whole window on Form 200 with
// line 12 explained. Runs offscreen.

#include "FormPageScroll.h"
#include "FormPageView.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "frmMain.h"
#include "uDataMod.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_pictures RETURN.fti OUTDIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::Tdm dm;
    qv::test::ScriptedPrompts prompts;
    qv::MemorySettings settings;
    qv::Services services{dm, prompts, settings, qv::RegionalSettings::UnitedStates()};
    qv::ui::TfMain window(services, prompts);
    window.PendingFileName = argv[1];
    window.resize(1000, 900);
    window.show();
    if (!prompts.Shown("error").empty()) {
        std::fprintf(stderr, "window_pictures: %s\n", prompts.Shown("error").front().c_str());
        return 1;
    }
    const char* names[] = {"balance-sheet", "schedule-bcd", "form-200", "schedule-a", "min-max", "form-200f"};
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (int t = 0; t < 6; ++t) {
        window.Tabs()->setCurrentIndex(t);
        QApplication::processEvents();
        const QPixmap picture = window.Page(static_cast<qv::ui::PageTab>(t))->page()->grab();
        const QString file = out.filePath(QString("window-%1.png").arg(names[t]));
        if (!picture.save(file)) {
            std::fprintf(stderr, "window_pictures: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    auto save = [&](const char* name) {
        QApplication::processEvents();
        const QString file = out.filePath(name);
        if (window.grab().save(file))
            return true;
        std::fprintf(stderr, "window_pictures: cannot write %s\n", qPrintable(file));
        return false;
    };
    window.Tabs()->setCurrentIndex(0);
    if (!save("window.png"))
        return 1;

    window.Tabs()->setCurrentIndex(static_cast<int>(qv::ui::PageTab::F200));
    QWidget* line12 = window.findChild<QWidget*>("e200Line12");
    window.Page(qv::ui::PageTab::F200)->ensureWidgetVisible(line12);
    window.ExplainControl(line12, false);
    if (!save("window-explanation.png"))
        return 1;

    window.Tabs()->setCurrentIndex(0);
    // The looks of the fields, last (the refused text stays): a separator slip typed into line 29 and left,
    // the focus in line 31.
    auto field = [&](const char* name) { return window.findChild<QLineEdit*>(name); };
    field("eBs29")->setFocus(Qt::TabFocusReason);
    field("eBs29")->setText("1234,56");
    field("eBs31")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    qv::ui::FormPageView* page = window.Page(qv::ui::PageTab::BalSheet)->page();
    const QRect lines = field("eBs26")->geometry().united(field("eBs31")->geometry());
    // The right column of the sheet, with the captions of its lines.
    const int left = std::max(0, lines.left() - lines.width() * 9 / 4);
    const QRect area(left, lines.top() - 6, page->width() - left, lines.height() + 12);
    const QString looks = out.filePath("window-field-looks.png");
    if (!page->grab(area).save(looks)) {
        std::fprintf(stderr, "window_pictures: cannot write %s\n", qPrintable(looks));
        return 1;
    }
    return 0;
}
