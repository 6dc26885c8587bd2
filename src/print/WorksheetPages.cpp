// The computation worksheet: how every computed line of the printed forms was made, on plain pages
// after the forms, in the style of the continuation schedules. Each line's explanation is its
// sentence (the line in the form's words, what was done, the figures), the rule taken, and the
// entries it came from, each with its value at the right margin.

#include "Codepage1252.h"
#include "Explanation.h"
#include "PlainPages.h"
#include "PrintRun.h"
#include "uFranchise.h"

#include <string>
#include <vector>

namespace qv {

namespace {

using namespace plain;

constexpr std::string_view kWorksheetTitle = "Computation Worksheet";
// Below the title: the corporation's name and its FEIN, Helvetica-Bold 14, centred.
constexpr int kNameY = 57;
constexpr int kFeinY = 74;
// The sentence begins at the left margin and goes on indented; the rule and the entries are
// indented once more, their values ending at the right margin.
constexpr int kGoOnX = kLeft + 12;
constexpr int kEntryX = kLeft + 24;
constexpr int kValueGap = 12;
constexpr std::string_view kRuleLabel = "Rule: ";

// The sentence in the code page of the standard fonts. The two signs the code page lacks are
// written as a typewriter writes them.
std::string ForPage(std::string_view utf8) {
    std::string text;
    for (size_t i = 0; i < utf8.size();) {
        if (utf8.substr(i).starts_with("−")) {
            text += '-';
            i += std::string_view("−").size();
        } else if (utf8.substr(i).starts_with("→")) {
            text += "->";
            i += std::string_view("→").size();
        } else {
            text += utf8[i++];
        }
    }
    return Utf8ToCp1252(text);
}

// One line of the worksheet: a text at x, and a value ending at the right margin (or none).
struct Line {
    int X;
    std::string Text;
    std::string Value;
};

class WorksheetPrinter {
public:
    explicit WorksheetPrinter(PrintRun& run) : run_(run), pdf_(run.Pdf) {}

    void Print(const Explanations& explanations) {
        const std::vector<Explanation> lines = explanations.InFormOrder();
        if (lines.empty())
            return;
        StartPage();
        for (const Explanation& e : lines) {
            const std::vector<Line> block = Block(e);
            // An explanation stays on one page when a page can hold it.
            const int height = static_cast<int>(block.size()) * kRowStep;
            if (y_ != kFirstRow && y_ + height > kLowestLineEnd && kFirstRow + height <= kLowestLineEnd)
                StartPage();
            for (const Line& line : block)
                Draw(line);
            y_ += kRowStep; // a blank line between explanations
        }
    }

private:
    void StartPage() {
        run_.StartPlainPage();
        const ReturnRecord& r = run_.Doc.Record;
        pdf_.SelectFont(run_.HelveticaBoldFont);
        pdf_.SetTextAlign(Align::Centre);
        pdf_.SetTextSize(kTitleSize);
        run_.StampText(kHeadingX, kTitleY, kWorksheetTitle);
        pdf_.SetTextSize(kCaptionSize);
        run_.StampText(kHeadingX, kNameY, r.Get(fld::CorpName));
        run_.StampText(kHeadingX, kFeinY, std::string(kFeinLabel) + r.Get(fld::FEIN));
        pdf_.SelectFont(run_.CourierFont);
        pdf_.SetTextSize(kRowSize);
        y_ = kFirstRow;
    }

    void Draw(const Line& line) {
        if (y_ + kRowStep > kLowestLineEnd)
            StartPage();
        pdf_.SetTextAlign(Align::Left);
        run_.StampText(line.X, y_, line.Text);
        if (!line.Value.empty()) {
            pdf_.SetTextAlign(Align::Right);
            run_.StampText(kRight, y_, line.Value);
        }
        y_ += kRowStep;
    }

    // The explanation as the lines it takes on the page.
    std::vector<Line> Block(const Explanation& e) {
        std::vector<Line> block;
        Wrap(block, ForPage(e.Text()), kLeft, kGoOnX, {});
        if (!e.Rule().empty())
            Wrap(block, std::string(kRuleLabel) + ForPage(e.Rule()), kEntryX, kEntryX, {});
        for (const ExplainedInput& in : e.Inputs()) {
            std::string label = ForPage(in.Title());
            if (in.IsTable())
                label += ", " + std::to_string(in.Rows) + (in.Rows == 1 ? " row" : " rows");
            Wrap(block, label, kEntryX, kEntryX, ForPage(in.ValueText()));
        }
        return block;
    }

    // A text broken at spaces into lines that fit between x and the right margin (leaving room for
    // the value, which goes on the last line); the first line at firstX, the others at nextX.
    void Wrap(std::vector<Line>& out, const std::string& text, int firstX, int nextX,
              const std::string& value) {
        const double valueRoom = value.empty() ? 0 : pdf_.GetTextWidth(value) + kValueGap;
        size_t begin = 0;
        int x = firstX;
        while (true) {
            // The longest run of words from begin that fits; a word longer than the line is cut.
            const double room = kRight - x - valueRoom;
            size_t end = begin;
            size_t fits = std::string::npos;
            while (end < text.size()) {
                size_t next = text.find(' ', end + 1);
                if (next == std::string::npos)
                    next = text.size();
                if (pdf_.GetTextWidth(std::string_view(text).substr(begin, next - begin)) > room)
                    break;
                fits = next;
                end = next;
            }
            if (fits == std::string::npos) // not even one word fits: as many characters as do
                for (fits = begin + 1;
                     fits < text.size() &&
                     pdf_.GetTextWidth(std::string_view(text).substr(begin, fits + 1 - begin)) <= room;
                     ++fits) {
                }
            const bool last = fits >= text.size();
            out.push_back(Line{x, text.substr(begin, fits - begin), last ? value : std::string()});
            if (last)
                return;
            begin = text.find_first_not_of(' ', fits);
            if (begin == std::string::npos)
                return;
            x = nextX;
        }
    }

    PrintRun& run_;
    PdfWriter& pdf_;
    int y_ = kFirstRow;
};

} // namespace

void PrintRun::PrintWorksheet(const Explanations& explanations) {
    WorksheetPrinter(*this).Print(explanations);
}

} // namespace qv
