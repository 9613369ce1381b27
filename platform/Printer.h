// The printer of the reports: plain lines of text in one font, or the image
// of a whole form. Positions are print columns counted from 1 (one column is
// the average character width of the current font); lengths are twips.
//
// A document starts with the first thing printed and ends with endDoc(). It
// goes to the system's default printer when there is one; otherwise it is
// saved as a PDF in the printouts folder (setPdfFolder), named for its title
// and the time, and a message titled "Printer" gives its path. The standard font is a 10-point monospace
// font. Every document keeps a plain-text transcript of its pages, one string
// per line with blanks where the columns put them. A printer failure is
// reported in a message titled "Printer" and never ends the program.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"

namespace platform {

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The height of the text in the current font, in twips.
    int textHeight(const std::string& text) const;

    // Prints the text and stays on the line; a line break in the text starts a new line.
    void print(const std::string& text);
    // Prints the text (possibly empty) and ends the line.
    void printLine(const std::string& text = "");
    // Moves to print column c; when the line is already past c, to column c of the next line.
    void tab(int column);

    void setFont(const FontSpec& font);  // applies to every later line
    FontSpec font() const;
    void resetFont();  // back to the standard printer font

    int page() const;  // the current page number, 1 on the first page
    void newPage();    // a new page directly before endDoc adds no empty sheet
    // Ends the document and sends it. Gives false after reporting a failure.
    bool endDoc();

    // The title of the document under way, or of the next one: its PDF's name
    // (with the date and time) and the title in the PDF, and the print job's
    // name. endDoc forgets it. A document without one takes the caption of
    // its first form image, else "Printout".
    void setTitle(const std::string& title);

    // Prints the image of a form as it is shown, on a page of its own. Like any
    // other output it joins the document under way (or starts one): endDoc sends it.
    void printForm(const Form& form);

    // Lines that fit on a page in the current font: a line that would pass the foot starts a new page.
    int linesPerPhysicalPage() const;

    // The transcript of the last document that ended (and of the one under way).
    const std::vector<std::vector<std::string>>& lastTranscript() const { return last_; }
    const std::vector<std::vector<std::string>>& currentTranscript() const { return pages_; }
    // Where the last document went: the printer's name or the PDF's path.
    const std::string& lastDestination() const { return lastDestination_; }

    // Where PDFs go when there is no printer ("Printouts" beside the program when none is set).
    void setPdfFolder(const std::string& folder);
    // Tests: never send to a system printer, always save a PDF.
    void setPdfOnly(bool pdfOnly);
    // Tests: make the next endDoc fail as a printer that is off line.
    void failNextDocument();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // the page model, the fonts and the output settings
    std::vector<std::vector<std::string>> pages_, last_;
    std::string lastDestination_;
};

// The paper of a locale by its territory: Letter in the United States, Canada,
// Mexico, the Philippines and Chile, A4 elsewhere ("de_DE.UTF-8" is A4,
// "en_US.UTF-8" Letter, "C" A4).
enum class Paper { Letter, A4 };
Paper paperOfLocale(const std::string& localeName);
// The paper of the user's locale: LC_PAPER, else LC_ALL, else LANG. A PDF
// made without a printer is on this paper; a printer takes its own.
Paper localePaper();

// The name of a printout saved as a PDF: its title, with the characters a
// file name cannot hold on this or another system replaced by "-", then the
// date and time to the minute ("Investment Growth Calculation 2026-12-20
// 18.21.pdf"). A name that `taken` says is in use gets a counter ("... 18.21
// (2).pdf"), so a second printout in the same minute keeps the first.
std::string pdfFileName(const std::string& title, const std::tm& when,
                        const std::function<bool(const std::string& name)>& taken);

// The one printer of the program.
Printer& printer();

}  // namespace platform
