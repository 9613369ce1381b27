// Inside the platform layer only: the page model of a printout and the two
// ways it leaves the program, a PDF file and a job on a print queue.
#pragma once

#include <QFont>
#include <QPageSize>
#include <QPicture>
#include <QSize>
#include <string>
#include <vector>

#include "platform/Forms.h"

class QPrinterInfo;

namespace platform::detail {

// Lengths are twips. The page model is Letter (8.5 x 11 in); lines start at the
// left margin and run down from the top margin.
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr int kPageWidth = 12240;   // 8.5 in
inline constexpr int kPageHeight = 15840;  // 11 in
// A quarter inch at the top and the bottom: a page then holds a few lines more
// than LinesPerPage (15840 / line height - 7), which the database listing needs
// for its closing blank line and "Page" line.
inline constexpr int kTopMargin = 360;
inline constexpr int kBottomMargin = 360;
inline constexpr int kLeftMargin = 1080;  // 0.75 in
inline constexpr int kRightMargin = 1080;
inline constexpr int kPrintableHeight = kPageHeight - kTopMargin - kBottomMargin;
inline constexpr int kPrintableWidth = kPageWidth - kLeftMargin - kRightMargin;

// The page model that endDoc paints.
struct Line {
    std::string text;
    FontSpec font;
    int top = 0;  // twips below the top margin
};

struct Page {
    std::vector<Line> lines;
    int used = 0;  // twips taken by the lines
    bool isForm = false;
    QPicture picture;
    QSize size;  // the form's size in its own pixels
    bool empty() const { return lines.empty() && !isForm; }
};

// The report fonts by the names the forms use, as on the screen; kerning is
// off so that every character of a monospace line keeps its print column.
QFont toQFont(const FontSpec& spec);

// The sheets of a PDF: the locale's paper.
QPageSize localePageSize();

// Paints the pages into a PDF at the path, the title in its metadata,
// replacing the file only when all went well; false, with the reason, when it
// could not be made.
bool writePdfFile(const std::string& path, const std::vector<Page>& pages, const std::string& title, std::string& error,
                  const QPageSize& paper);
// Writes the pages as a PDF in the folder (made when missing), named for the
// title and the time by pdfFileName.
bool writePdf(const std::string& folder, const std::vector<Page>& pages, const std::string& title, std::string& path,
              std::string& error);

// Sends the pages to the queue as one PDF job under the title; false, with the server's reason, when it is refused.
bool printOnQueue(const QPrinterInfo& info, const std::vector<Page>& pages, const std::string& title,
                  std::string& error);

}  // namespace platform::detail
