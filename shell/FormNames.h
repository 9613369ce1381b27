// The names of the program's forms, as App shows, hides and unloads them.
// Every form is registered under its name once, by registerProgramForms
// (FormRegistry.h beside main.cpp); showing a name that is not registered is
// a programming error and throws std::logic_error.
#pragma once

namespace zel::forms {

// The shell.
inline constexpr const char* bakgnd = "bakgnd";
inline constexpr const char* mainmenu = "mainmenu";
inline constexpr const char* SymbolFonts = "SymbolFonts";

// The calculators and their charts.
inline constexpr const char* CalcInpt = "CalcInpt";
inline constexpr const char* Calcyear = "Calcyear";
inline constexpr const char* Income = "Income";
inline constexpr const char* PlanK = "PlanK";
inline constexpr const char* CalCaptl = "CalCaptl";
inline constexpr const char* FindComp = "FindComp";
inline constexpr const char* Graphics = "Graphics";

// The trend database.
inline constexpr const char* Trendmenu = "Trendmenu";
inline constexpr const char* Dbase = "Dbase";
inline constexpr const char* InRecNum = "InRecNum";
inline constexpr const char* FileDir = "FileDir";
inline constexpr const char* Averatios = "Averatios";
inline constexpr const char* TrendGraph = "TrendGraph";
inline constexpr const char* PriceColumns = "PriceColumns";

// Every form of the program, in the order above.
inline constexpr const char* all[] = {bakgnd,   mainmenu, SymbolFonts, CalcInpt,  Calcyear,  Income,
                                      PlanK,    CalCaptl, FindComp,    Graphics,  Trendmenu, Dbase,
                                      InRecNum, FileDir,  Averatios,   TrendGraph, PriceColumns};

}  // namespace zel::forms
