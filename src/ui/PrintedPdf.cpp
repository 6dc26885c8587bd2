/*
 * Shows a printed PDF: the desktop is asked to open the file, and when it cannot, the user is told
 * where the PDF lies and may open its folder, with an error naming the folder if that fails too.
 */
#include "PrintedPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace qv::ui {

std::string NoViewerMessage(std::string_view pdfPath) {
    return "No program could be started to show the PDF. It is saved as\n" + std::string(pdfPath);
}

const std::vector<std::string>& NoViewerButtons() {
    static const std::vector<std::string> buttons{"Open &Folder", "&Close"};
    return buttons;
}

std::string NoFolderMessage(std::string_view folder) {
    return "No program could be started to show the folder " + std::string(folder) + " either.";
}

void ShowPrintedPdf(Prompts& prompts, const std::string& pdfPath) {
    if (prompts.OpenUrl(pdfPath))
        return;
    // Only the first button, Open Folder, at index 0, goes on to the folder.
    if (prompts.Choose(NoViewerMessage(pdfPath), NoViewerButtons()) != 0u)
        return;
    const QFileInfo file(QString::fromStdString(pdfPath));
    const std::string folder = QDir::toNativeSeparators(file.absolutePath()).toStdString();
    if (!prompts.OpenUrl(folder))
        prompts.Error(NoFolderMessage(folder));
}

} // namespace qv::ui
