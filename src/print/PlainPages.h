#pragma once

// The layout the pages the program makes itself share (the continuation schedules and the
// computation worksheet): points from the top-left corner of a letter page.

#include <string_view>

namespace qv::plain {

inline constexpr int kHeadingX = 306;   // headings are centred on the page
inline constexpr int kTitleY = 40;      // the title of a page
inline constexpr int kTitleSize = 18;   // Helvetica-Bold
inline constexpr int kCaptionSize = 14; // column titles and the name block, Helvetica-Bold
inline constexpr int kRowSize = 8;      // rows, rules and totals, Courier
inline constexpr int kRowStep = 12;
inline constexpr int kLowestLineEnd = 720; // a line at y needs y + 12 not beyond this
inline constexpr int kFirstRow = 101;      // the first row of a page without the name block
inline constexpr int kLeft = 72;           // where rows begin
inline constexpr int kRight = 540;         // where amounts end

inline constexpr std::string_view kFeinLabel = "FEIN: ";

} // namespace qv::plain
