/*
 * Parses each page's content stream with qpdf and replays just enough of the graphics state to
 * place every Tj string. q, Q and cm keep the current transformation matrix on a stack, BT, Tm and
 * Td set the text matrix, and Tf picks the font and size. Collector receives tokens in content
 * order, gathers operands until an operator arrives and clears them after it. Positions are
 * converted to points measured down from the top of the page's media box, while ReadPageGraphics
 * instead returns each page's joined content and the blend mode of each named graphics state.
 */
#include "PdfShownText.h"

#include <array>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <stdexcept>

namespace qv::test {

namespace {

using Matrix = std::array<double, 6>;

Matrix Multiply(const Matrix& m, const Matrix& n) {
    // m then n, PDF's row-vector convention.
    return {m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3],        m[2] * n[0] + m[3] * n[2],
            m[2] * n[1] + m[3] * n[3], m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

class Collector : public QPDFObjectHandle::ParserCallbacks {
public:
    Collector(QPDFObjectHandle fonts, double pageTop) : fonts_(fonts), pageTop_(pageTop) {}

    // Operands accumulate until the next operator uses them; an operator with the wrong operand
    // count, or one that is not recognised, just clears them.
    void handleObject(QPDFObjectHandle obj, size_t, size_t) override {
        if (!obj.isOperator()) {
            operands_.push_back(obj);
            return;
        }
        const std::string op = obj.getOperatorValue();
        if (op == "q") {
            saved_.push_back(ctm_);
        } else if (op == "Q") {
            // A Q with nothing saved leaves the current matrix as it is rather than failing.
            if (!saved_.empty()) {
                ctm_ = saved_.back();
                saved_.pop_back();
            }
        } else if (op == "cm" && operands_.size() == 6) {
            // The new matrix applies before the existing one, so ctm becomes M × ctm in Multiply's
            // m-then-n order.
            ctm_ = Multiply(Numbers(), ctm_);
        } else if (op == "BT") {
            // Each text object starts from the identity text matrix.
            tm_ = {1, 0, 0, 1, 0, 0};
        } else if (op == "Tf" && operands_.size() == 2) {
            // The operand is a resource name such as /F1; the font's /BaseFont without its leading
            // slash is reported when the page's font dictionary has one, otherwise the resource
            // name itself.
            QPDFObjectHandle font =
                fonts_.isDictionary() ? fonts_.getKey(operands_[0].getName()) : QPDFObjectHandle::newNull();
            font_ = font.isDictionary() && font.getKey("/BaseFont").isName()
                        ? font.getKey("/BaseFont").getName().substr(1)
                        : operands_[0].getName();
            size_ = operands_[1].getNumericValue();
        } else if (op == "Tm" && operands_.size() == 6) {
            tm_ = Numbers();
        } else if (op == "Td" && operands_.size() == 2) {
            // A translation applied before the current text matrix: starting from the identity, 72
            // 700 Td puts the origin at (72, 700).
            tm_ = Multiply({1, 0, 0, 1, operands_[0].getNumericValue(), operands_[1].getNumericValue()}, tm_);
        } else if (op == "Tj" && operands_.size() == 1) {
            // The size is scaled by the combined matrix's d entry, so 8 Tf under d = 2 reports 16;
            // Y is flipped to count down from the media box's top, so with a top of 792 a baseline
            // at 700 gives 92.
            const Matrix at = Multiply(tm_, ctm_);
            Texts.push_back({font_, size_ * at[3], at[4], pageTop_ - at[5], operands_[0].getStringValue()});
        } else if (op == "TJ" || op == "'" || op == "\"") {
            throw std::runtime_error("text operator " + op + " is not read back");
        }
        operands_.clear();
    }
    void handleEOF() override {}

    std::vector<ShownText> Texts;

private:
    // Callers check for six operands first; they become a, b, c, d, e and f in order.
    Matrix Numbers() {
        Matrix m{};
        for (size_t i = 0; i < 6; ++i)
            m[i] = operands_[i].getNumericValue();
        return m;
    }

    QPDFObjectHandle fonts_;
    double pageTop_;
    std::vector<QPDFObjectHandle> operands_;
    Matrix ctm_{1, 0, 0, 1, 0, 0};
    Matrix tm_{1, 0, 0, 1, 0, 0};
    std::vector<Matrix> saved_;
    std::string font_;
    double size_ = 0;
};

} // namespace

std::vector<std::vector<ShownText>> ReadShownText(const std::filesystem::path& pdf) {
    QPDF doc;
    doc.processFile(pdf.string().c_str());
    std::vector<std::vector<ShownText>> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(doc).getAllPages()) {
        // The font dictionary may be absent, in which case every font is reported by its resource
        // name.
        QPDFObjectHandle resources = page.getAttribute("/Resources", false);
        QPDFObjectHandle fonts =
            resources.isDictionary() ? resources.getKey("/Font") : QPDFObjectHandle::newNull();
        // The media box's upper y is the line that every Y is measured down from.
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        Collector collector(fonts, box.ury);
        page.parseContents(&collector);
        pages.push_back(std::move(collector.Texts));
    }
    return pages;
}

std::vector<PageGraphics> ReadPageGraphics(const std::filesystem::path& pdf) {
    QPDF doc;
    doc.processFile(pdf.string().c_str());
    std::vector<PageGraphics> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(doc).getAllPages()) {
        PageGraphics g;
        // Pl_String appends everything piped through it to g.Content, so all the page's content
        // streams arrive joined.
        Pl_String sink("content", nullptr, g.Content);
        page.pipeContents(&sink);
        QPDFObjectHandle resources = page.getAttribute("/Resources", false);
        QPDFObjectHandle states =
            resources.isDictionary() ? resources.getKey("/ExtGState") : QPDFObjectHandle::newNull();
        if (states.isDictionary()) {
            for (const std::string& name : states.getKeys()) {
                // A state with no /BM, or with one that is not a single name, gets an empty
                // string; the keys keep their leading slash.
                QPDFObjectHandle mode = states.getKey(name).getKey("/BM");
                g.BlendModes[name] = mode.isName() ? mode.getName() : std::string();
            }
        }
        pages.push_back(std::move(g));
    }
    return pages;
}

} // namespace qv::test
