// The captions the program names fields by agree with what the printed forms say of the same lines.

#include "FieldCaptions.h"
#include "FormGeometry.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

// Every numbered line the pages print: the caption names the same line, and its wording ends with
// what the form prints beside the boxes (the caption may carry the heading the form prints above a
// group of lines, such as "Inter-company receivables").
TEST(FormCaptions, NumberedLinesAgreeWithThePrintedForms) {
    struct Page {
        int Number;
        FormId Form;
    };
    const Page pages[] = {{form::page::Form200, FormId::Form200},
                          {form::page::BalanceSheet, FormId::BalanceSheet},
                          {form::page::MinMax, FormId::MinMax}};
    for (const Page& page : pages) {
        int lines = 0;
        for (const form::Stamp& stamp : form::Layout(page.Number).Stamps) {
            if (stamp.Caption.Number.empty() || stamp.Field == FieldId::Count)
                continue;
            ++lines;
            const FieldCaption& c = CaptionOf(stamp.Field);
            const std::string_view name = DefOf(stamp.Field).Name;
            EXPECT_EQ(c.Form, page.Form) << name;
            EXPECT_TRUE(c.Line.starts_with("line ") && EndsWith(c.Line, stamp.Caption.Number))
                << name << ": \"" << c.Line << "\" against the printed " << stamp.Caption.Number;
            EXPECT_TRUE(EndsWith(Lower(c.Caption), Lower(stamp.Caption.Text)))
                << name << ": \"" << c.Caption << "\" against the printed \"" << stamp.Caption.Text << "\"";
        }
        EXPECT_GT(lines, 5) << form::Layout(page.Number).Name;
    }
}

// The lettered items of Form 200's head: "C.  Due date" is item C, due date.
TEST(FormCaptions, LetteredItemsAgreeWithThePrintedForm) {
    int items = 0;
    for (const form::Stamp& stamp : form::Layout(form::page::Form200).Stamps) {
        const std::string_view printed = stamp.Box.Caption;
        if (stamp.Field == FieldId::Count || printed.size() < 5 || printed.substr(1, 3) != ".  ")
            continue;
        ++items;
        const FieldCaption& c = CaptionOf(stamp.Field);
        EXPECT_EQ(c.Line, "item " + std::string(printed.substr(0, 1))) << printed;
        EXPECT_EQ(Lower(c.Caption), Lower(printed.substr(4))) << printed;
    }
    EXPECT_EQ(items, 3);
}
