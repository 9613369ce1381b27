// The messages of the database forms, with the titles of their boxes.
#pragma once

namespace zel {

using namespace values;

// The database menu: open, save, sort, and the way to the charts.
inline constexpr const char* kLoadErrorMessage = "File not found or wrong format. Check Filename and/or Directory.";
// These constants are plain character pointers, and two of them can't be joined with +. One side
// must be a std::string first, as loadError in OpenReasons.cpp does it.
inline constexpr const char* kLoadErrorTitle = "Loading Error";
// The blank at the end leaves room for the date format that completes the sentence.
inline constexpr const char* kDateErrorMessage = "Wrong Date Format in File. Should be ";
inline constexpr const char* kDateErrorTitle = "Load Error";
inline constexpr const char* kNoRecordsToSave = "No Records to Save";
inline constexpr const char* kSaveErrorMessage = " Bad Filename. Must be in the form MYFILE.ZLV";
inline constexpr const char* kSaveErrorTitle = "Saving Error";
// Open at the end, for a reason to follow the colon. The next one is open for a record's number,
// and the one after it is complete as it stands.
inline constexpr const char* kNotSaved = "The database was not saved: ";
inline constexpr const char* kNotSavedBecauseOfDate = "The database was not saved: the date of record ";
inline constexpr const char* kNotSavedBecauseOfFigure =
    "The database was not saved: it holds a figure too large to be written.";
// Starts with a blank because the sentence lacks its beginning, which goes in front. Yes means
// going back to save and No means losing the records, the reverse of the "all the same?" questions
// below, where Yes goes ahead.
inline constexpr const char* kChangedQuestion =
    " file in memory will be erased. Do you want to go back and save it to disk?.";
inline constexpr const char* kChangedTitle = "Changed File in Memory";
// Needs the expected date format after it, like kDateErrorMessage.
inline constexpr const char* kSortErrorMessage = "Cannot sort file as dates are different format. Should be ";
inline constexpr const char* kNoDataForGraph =
    "No Data to work with. Go to Add and Edit Database and create a file or Open a File from Disk - Sample.ZLV";
inline constexpr const char* kNoPricesInColumns =
    "No row of the price history has a date and a price in the columns chosen. The database in memory stays as "
    "it was.";
inline constexpr const char* kPriceHistoryTitle = "Price History";
// A price history opened over a database with records: "Add the prices of NAME to TITLE? No opens ...".
inline constexpr const char* kAddPricesTitle = "Add Prices";
inline constexpr const char* kAddPricesOwnDatabase = "? No opens them as a database of their own.";
// Two copies of the program on one data file.
inline constexpr const char* kFileInUseTitle = "File in Use";
// A question to put after a sentence that states the trouble; the leading blank parts the two.
// kSaveOverAllTheSame and kSaveSheetAllTheSame are built alike.
inline constexpr const char* kOpenAllTheSame = " Open it all the same?";
inline constexpr const char* kSaveOverAllTheSame = " Save over it all the same?";
inline constexpr const char* kChangedOnDiskTitle = "File Changed on Disk";
// The file's name belongs in front. Adjacent literals are joined with nothing between them, so
// each piece must carry the blank at its own end.
inline constexpr const char* kChangedOnDisk =
    " has been changed on the disk since it was opened or last saved here, by another copy of the program or "
    "another program. Saving now puts the database in memory in its place and those changes are lost. Save over "
    "it all the same?";
// Has neither a subject nor a full stop: both come from the text it is put into.
inline constexpr const char* kOpenWithoutLock =
    " is open without a lock: another copy will not be warned that it is open here";
inline constexpr const char* kNoLockTitle = "Open without a Lock";
// Holds its own question, so kSaveOverAllTheSame is not to be added after it.
inline constexpr const char* kReadOnly =
    " is read-only: it has no write permission, so that it stays as it is. Save over it all the same?";
inline constexpr const char* kReadOnlyTitle = "Read-Only File";
inline constexpr const char* kSaveAsSheetTitle = "Save as a Sheet";
inline constexpr const char* kSaveSheetAllTheSame = " Save the sheet all the same?";
// Open at both ends: it follows another sentence and needs the copy's name after it.
inline constexpr const char* kCopyKeptIn = " The file as it was before is kept whole in ";

// The entry form and its record prompt.
inline constexpr const char* kNoCompleteRecord = " No complete record to add to database.";
// The limit of 1000 is written into the words, so a change to the number of records a database can
// hold must be made here too.
inline constexpr const char* kDatabaseFull =
    "The database is full: it holds 1000 records, the most it can keep. Correct a record instead, or save this "
    "database and start a new one.";
// The blank after the colon is for what was wrong to follow.
inline constexpr const char* kWrongValueEntry = "Wrong Value entry: ";
inline constexpr const char* kWrongDateEntry = "Wrong Date entry, try again. Computer Date Format is ";
inline constexpr const char* kNoRecordsToCorrect = " No records to correct ";
inline constexpr const char* kNoSuchRecord = " Record Number does not exist.";
inline constexpr const char* kNotAProperDate = "Not a proper date, try again. ";
inline constexpr const char* kDbaseCaption = "Entry Form for Database";
// Asks in the same sense as kChangedQuestion: Yes goes back to save, No lets the records be
// erased.
inline constexpr const char* kDeleteAllQuestion = " will be erased from memory. Do you want to go back and save it?.";
inline constexpr const char* kTooFewForRatios = "Minimum of two weeks data required for Ratios.";

// The averages sheet.
inline constexpr const char* kDataErrorMessage = "Check data values for this error: ";
// kDataErrorMessage and kGraphErrorMessage both end in a colon and a blank, for the error's own
// text.
inline constexpr const char* kDataErrorTitle = "Data Error";

// The trend chart.
inline constexpr const char* kGraphErrorMessage = "Cannot complete graph, check data values for this error: ";
inline constexpr const char* kGraphErrorTitle = "Graph Error";

}  // namespace zel
