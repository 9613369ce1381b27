// The column names a price history is recognised by, in the languages its
// brokers and quote sites write. This is the one list; the README's database
// section points here.
//
// A name is compared after it is put in a plain form: letters in lower case,
// the same in every locale (the Turkish "İ" and "ı" are both "i"), the marks
// of the Latin letters taken off ("Clôture" is "cloture", "Último" "ultimo",
// "Schlußkurs" "schlusskurs", "Kapanış" "kapanis", "Zamknięcie"
// "zamkniecie"), and every run of other characters a single blank ("Adj.
// Close" is "adj close", "Close/Last" "close last", "Schluss (EUR)" "schluss
// eur").
#pragma once

#include <string_view>

namespace zel::pricenames {

// A column of dates: a name that holds one of these words ("Trade Date",
// "Datum/Zeit"), or is one of the whole names after them.
inline constexpr std::string_view kDateWords[] = {
    "date",   // English, French
    "datum",  // German, Dutch, Swedish
    "fecha",  // Spanish
    "data",   // Italian, Portuguese, Polish
    "dato",   // Danish, Norwegian
    "tarih",  // Turkish
};
inline constexpr std::string_view kDateNames[] = {"day", "time", "timestamp", "paivamaara", "jour", "giorno", "dia"};

// The closing price, the first choice: a name that holds one of these words
// ("Close", "Close/Last", "Closing Price", "Schluss", "Cours de clôture",
// "Precio de cierre", "Prezzo di chiusura"), unless it also holds a word of
// kEarlierWords ("Prev Close", "Schluss Vortag").
inline constexpr std::string_view kCloseWords[] = {
    "close",     "closing",        "schluss",    "schlusskurs", "cloture",   "cierre",     "chiusura",
    "slot",      "slotkoers",      "fechamento", "fecho",       "kapanis",   "zamkniecia", "zamkniecie",
    "stangning", "stangningskurs", "slutkurs",   "zaverecny",   "zaverecna", "uzaviraci",  "zaviraci",
};
inline constexpr std::string_view kEarlierWords[] = {
    "prev",   "previous", "vortag",    "vorher",     "precedent",  "precedente", "anterior",
    "vorige", "onceki",   "poprzedni", "poprzednie", "foregaende", "predchozi",
};
// The adjusted close, the second choice: a closing name that also holds one of these words.
inline constexpr std::string_view kAdjustedWords[] = {
    "adj",         "adjusted",    "bereinigt",   "bereinigter", "ajustado", "ajustada",
    "duzeltilmis", "skorygowany", "skorygowane", "justerad",    "upraveny", "upravena",
};

// Other names of a price, the third choice, as whole names: the last price
// ("Zuletzt", "Dernier", "Último"), a fund's unit price or value.
inline constexpr std::string_view kPriceNames[] = {
    "price",    "last",      "last price",    "value",          "nav",      "unit price",    "kurs",
    "zuletzt",  "letzter",   "letzter kurs",  "rucknahmepreis", "dernier",  "dernier cours", "cours",
    "prix",     "ultimo",    "ultimo precio", "precio",         "prezzo",   "ultimo prezzo", "koers",
    "laatste",  "valor",     "valore",        "valeur",         "wert",     "preco",         "cotacao",
    "son",      "son fiyat", "simdi",         "fiyat",          "ostatnio", "senast",        "senaste",
    "posledni", "kurz",      "cena",
};

// The program's own sheet of its records ("Save a File to Disk" as *.csv)
// has exactly these two columns, so written: it reads back record for record.
inline constexpr std::string_view kSheetDate = "Date";
inline constexpr std::string_view kSheetValue = "Value";

}  // namespace zel::pricenames
