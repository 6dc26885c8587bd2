#include "PrintRun.h"

#include "AtomicFile.h"
#include "FormGeometry.h"
#include "ValueFormats.h"
#include "uFranchise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qv {

namespace {

// What an untouched masked edit leaves in the record: the literal characters of the mask with a
// space in every place. Such a text prints as nothing; a partly filled one prints as it is.
constexpr std::string_view kEmptyMasks[] = {
    "  -       ",     // employer identification number
    "(   )    -    ", // phone number
    "   -  -    ",    // social security number
};

// A run draws only on the page CopyTemplatePage selected, in a font SetUp added, so the writer
// refuses none of its steps; one it did refuse would leave a value off the form without a word.
void Require(bool done, const char* step) {
    if (!done)
        throw std::logic_error(std::string("The print run could not ") + step + ".");
}

} // namespace

std::string PdfCreator() {
    return std::string(kPdfAuthor) + " (" + std::string(ReturnFileHeader::kPublisherAddress) + ")";
}

std::string DraftMark(size_t errors) {
    return "DRAFT \x96 " + std::to_string(errors) + (errors == 1 ? " error" : " errors");
}

std::string PdfPathOf(const std::string& returnFileName) {
    std::filesystem::path p = PathFromUtf8(returnFileName);
    p.replace_extension(".pdf");
    return PathToUtf8(p);
}

PrintRun::PrintRun(Franchise& doc, PdfWriter& pdf) : Doc(doc), Pdf(pdf) {}

void PrintRun::SetUp(const std::string& templatePath) {
    TemplatePath = templatePath;
    if (Pdf.LoadFromFile(templatePath) == 0)
        throw PrintFailure(msg::TemplateCannotBeRead(templatePath, Pdf.LastFailure()));
    Pdf.CombineLayers();
    TemplateDocument = Pdf.SelectedDocument();
    Pdf.NewDocument();
    Pdf.SetInformation(InfoKey::Author, kPdfAuthor);
    Pdf.SetInformation(InfoKey::Title, DraftErrors == 0
                                           ? std::string(kPdfTitle)
                                           : DraftMark(DraftErrors) + " \x96 " + std::string(kPdfTitle));
    Pdf.SetInformation(InfoKey::Creator, PdfCreator());
    OutputDocument = Pdf.SelectedDocument();
    Pdf.SelectDocument(OutputDocument);
    HelveticaBoldFont = Pdf.AddStandardFont(Face::HelveticaBold);
    CourierFont = Pdf.AddStandardFont(Face::Courier);
    TimesRomanFont = Pdf.AddStandardFont(Face::TimesRoman);
    Pdf.SetOrigin(Origin::TopLeft);
}

bool PrintRun::Finish(const std::string& pdfPath) {
    Pdf.SelectDocument(OutputDocument);
    // The page the new document was made with; the forms start on the page after it.
    Pdf.DeletePages(1, 1);
    if (DraftErrors != 0)
        MarkDraftPages();
    Pdf.CombineLayers();
    const bool written = Pdf.SaveToFile(pdfPath);
    if (!written)
        Doc.Env().notices.Error(msg::CannotWritePdf(pdfPath, Pdf.LastFailure()));
    if (TemplateDocument != 0)
        Pdf.RemoveDocument(TemplateDocument);
    return written;
}

// The draft mark across the middle of every page, corner to corner, in light grey: on whatever a page
// shows it only darkens the paper, so the state's readers still see every value.
void PrintRun::MarkDraftPages() {
    constexpr double kGrey = 0.8;
    constexpr double kLargestSize = 96;
    constexpr double kShareOfDiagonal = 0.75;
    const std::string mark = DraftMark(DraftErrors);
    Pdf.SelectFont(HelveticaBoldFont);
    Pdf.SetTextColor(kGrey, kGrey, kGrey);
    Pdf.SetTextAlign(Align::Centre);
    for (int page = 1; page <= Pdf.PageCount(); ++page) {
        Require(Pdf.SelectPage(page), "select a page to mark");
        const double w = Pdf.PageWidth(), h = Pdf.PageHeight();
        Pdf.SetTextSize(1);
        const double widthAtOnePoint = Pdf.GetTextWidth(mark);
        Pdf.SetTextSize(std::min(kLargestSize, kShareOfDiagonal * std::hypot(w, h) / widthAtOnePoint));
        const double degrees = std::atan2(h, w) * 180.0 / 3.14159265358979323846;
        Require(Pdf.DrawMark(w / 2, h / 2, degrees, mark), "draw the draft mark");
    }
}

void PrintRun::StampText(int x, int y, std::string_view text) {
    if (text.empty())
        return;
    for (std::string_view mask : kEmptyMasks) {
        if (text == mask)
            return;
    }
    Require(Pdf.DrawText(x, form::Baseline(y), text), "draw a text");
}

void PrintRun::StampChar(int x, int y, std::string_view text, int position) {
    if (position < 1 || static_cast<size_t>(position) > text.size())
        return;
    Require(Pdf.DrawText(x, form::Baseline(y), text.substr(static_cast<size_t>(position - 1), 1)),
            "draw a text");
}

void PrintRun::StampDate(int x, int y, DateValue date) {
    if (date == 0)
        return;
    StampText(x, y, FormatDateMMDDYYYY(date));
}

void PrintRun::StampAmount(int x, int y, Money amount) {
    if (amount == Money())
        return;
    StampText(x, y, FormatAmount(amount, Doc.WholeDollars));
}

void PrintRun::StampDollarAmount(int x, int y, Money amount) {
    if (amount == Money())
        return;
    StampText(x, y, "$" + FormatAmount(amount, Doc.WholeDollars));
}

void PrintRun::StartPlainPage() {
    Pdf.SelectDocument(OutputDocument);
    Pdf.NewPage();
    Pdf.SetTextColor(0, 0, 0);
}

void PrintRun::CopyTemplatePage(int page) {
    Pdf.SelectDocument(OutputDocument);
    const int count = Pdf.PageCount();
    if (!Pdf.CopyPageRanges(TemplateDocument, std::to_string(page))) {
        Pdf.SelectDocument(TemplateDocument);
        const int templatePages = Pdf.PageCount();
        Pdf.SelectDocument(OutputDocument);
        throw PrintFailure(msg::TemplateCannotBeRead(
            TemplatePath, page > templatePages ? "it has no page " + std::to_string(page)
                                               : "its page " + std::to_string(page) + " cannot be copied"));
    }
    Require(Pdf.SelectPage(count + 1), "select the new page");
}

} // namespace qv
