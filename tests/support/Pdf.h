// Reading the PDFs that printouts leave: their text (through pdftotext),
// their page count, and a page as a picture (through pdftoppm).
#pragma once

#include <optional>
#include <string>

namespace zeltest {

bool havePdfToText();
// The text of the PDF laid out as on the page; "" when it cannot be read.
std::string pdfText(const std::string& path);
// A field of the PDF's properties as pdfinfo gives it ("Title", "Creator");
// nullopt when pdfinfo is missing or cannot read the file.
std::optional<std::string> pdfInfo(const std::string& path, const std::string& field);
// Sheets in a PDF: its page objects; -1 when the file cannot be read.
int pdfPageCount(const std::string& path);
// Writes the first page of the PDF as a PNG picture at `dpi`; false when pdftoppm is missing or fails.
bool pdfPageToPng(const std::string& pdfPath, const std::string& pngPath, int dpi = 60);
// The share of the first page's inked pixels (white paper left out) that are
// in the forms' grey, the page drawn at 40 dpi into pngPath; -1 when the page
// cannot be drawn. A form's image with a grey band under its chart gives a
// large share.
double pdfPageGreyShare(const std::string& pdfPath, const std::string& pngPath);

}  // namespace zeltest
