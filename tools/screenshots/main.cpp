// Draws each tab of the main window, with a return open, into a PNG picture:
//   window_pictures RETURN.fti OUTDIR
// writes OUTDIR/window-balance-sheet.png ... OUTDIR/window-form-200f.png, OUTDIR/window.png of the
// whole window on its first tab, with the Diagnostics panel when the return has findings,
// OUTDIR/window-field-looks.png, the looks of the fields for the README's style guide: balance-sheet
// lines 26 to 31 with an entry, the entry holding the focus, a text the field refused and the
// computed lines 28a and 28b, OUTDIR/window-explanation.png of the whole window on Form 200 with
// line 12 explained, and the pictures of docs/ACCESSIBILITY.md: the focus frame around a
// balance-sheet field at 100 % and 200 % (window-focus-100.png, window-focus-200.png) and the whole
// window on Form 200 in a high-contrast palette (window-high-contrast.png). Runs offscreen.

#include "FormPageScroll.h"
#include "FormPageView.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "frmMain.h"
#include "uDataMod.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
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

    // The focus frame around cash, column B, at two zooms: the part of the page around the field.
    qv::ui::FormPageScroll* scroll = window.Page(qv::ui::PageTab::BalSheet);
    QWidget* cash = window.findChild<QWidget*>("eBs1b");
    for (const double zoom : {1.0, 2.0}) {
        scroll->setZoom(zoom);
        window.activateWindow();
        cash->setFocus(Qt::TabFocusReason);
        scroll->ensureWidgetVisible(cash);
        QApplication::processEvents();
        const QRect around =
            cash->geometry().adjusted(-int(220 * zoom), -int(40 * zoom), int(60 * zoom), int(40 * zoom));
        const QString file = out.filePath(QString("window-focus-%1.png").arg(int(zoom * 100)));
        if (!page->grab(around).save(file)) {
            std::fprintf(stderr, "window_pictures: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    scroll->resetZoom();

    // A high-contrast desktop: everything but the paper of the forms follows its palette.
    QPalette contrast;
    contrast.setColor(QPalette::Window, Qt::black);
    contrast.setColor(QPalette::WindowText, Qt::white);
    contrast.setColor(QPalette::Base, Qt::black);
    contrast.setColor(QPalette::AlternateBase, QColor(0x1a1a1a));
    contrast.setColor(QPalette::Text, Qt::white);
    contrast.setColor(QPalette::Button, Qt::black);
    contrast.setColor(QPalette::ButtonText, Qt::white);
    contrast.setColor(QPalette::Highlight, QColor(0x00ffff));
    contrast.setColor(QPalette::Link, QColor(0xffff00));
    contrast.setColor(QPalette::LinkVisited, QColor(0x00ffff));
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    contrast.setColor(QPalette::Dark, QColor(0x303030));
    contrast.setColor(QPalette::Mid, QColor(0x606060));
    contrast.setColor(QPalette::Light, QColor(0xb0b0b0));
    contrast.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x00ff00));
    contrast.setColor(QPalette::Disabled, QPalette::Text, QColor(0x00ff00));
    contrast.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x00ff00));
    QApplication::setPalette(contrast);
    // Form 200, with its buttons, boxes and option buttons over the paper, the focus on line 13's.
    window.Tabs()->setCurrentIndex(static_cast<int>(qv::ui::PageTab::F200));
    QWidget* fee = window.findChild<QWidget*>("btne200Line13");
    window.Page(qv::ui::PageTab::F200)->ensureWidgetVisible(fee, 50, 200);
    fee->setFocus(Qt::TabFocusReason);
    return save("window-high-contrast.png") ? 0 : 1;
}
