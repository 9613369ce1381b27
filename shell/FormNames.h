// The names of the program's forms, as App shows, hides and unloads them: the
// shell's, the charts form's and the database's here; each calculator's in its
// own folder, beside its form. Every form is registered under its name once,
// by registerProgramForms (FormRegistry.h beside main.cpp); showing a name that
// is not registered is a programming error and throws std::logic_error.
#pragma once

namespace zel::forms {

// The shell.
inline constexpr const char* bakgnd = "bakgnd";
inline constexpr const char* mainmenu = "mainmenu";
inline constexpr const char* SymbolFonts = "SymbolFonts";

// The charts form that every calculator hands its result to.
inline constexpr const char* Graphics = "Graphics";

// The trend database.
inline constexpr const char* Trendmenu = "Trendmenu";
inline constexpr const char* Dbase = "Dbase";
inline constexpr const char* InRecNum = "InRecNum";
inline constexpr const char* FileDir = "FileDir";
inline constexpr const char* Averatios = "Averatios";
inline constexpr const char* TrendGraph = "TrendGraph";
inline constexpr const char* PriceColumns = "PriceColumns";

}  // namespace zel::forms
