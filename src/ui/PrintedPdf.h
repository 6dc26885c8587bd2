#pragma once

#include "Prompts.h"

#include <string>
#include <string_view>

namespace qv::ui {

// Said when no program could be started to show a printed PDF: where it is, and the offer to open
// the folder that holds it. A file name and a folder, in UTF-8.
std::string NoViewerQuestion(std::string_view pdfPath);
std::string NoFolderMessage(std::string_view folder);

// Hands the PDF just written to the desktop's viewer. When none can be started, the user is told
// where the PDF is and may open its folder instead, so a print is never left without a word.
void ShowPrintedPdf(Prompts& prompts, const std::string& pdfPath);

} // namespace qv::ui
