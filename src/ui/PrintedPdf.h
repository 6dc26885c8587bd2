#pragma once

#include "Prompts.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::ui {

// Said when no program could be started to show a printed PDF: where it is, with the buttons that
// open the folder that holds it (the first, the default) or close the message; and what is said
// when the folder cannot be shown either. A file name and a folder, in UTF-8.
std::string NoViewerMessage(std::string_view pdfPath);
const std::vector<std::string>& NoViewerButtons();
std::string NoFolderMessage(std::string_view folder);

// Hands the PDF just written to the desktop's viewer. When none can be started, the user is told
// where the PDF is and may open its folder instead, so a print is never left without a word.
void ShowPrintedPdf(Prompts& prompts, const std::string& pdfPath);

} // namespace qv::ui
