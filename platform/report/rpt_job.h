// The report engine's jobs: a job holds its options, the variables and
// fields defined for the current record with their type flags and text
// values, the tables and table relations, variable aliases and the names the
// project being printed refers to. The print layer talks to the engine only
// through these calls; reading a job back shows what a print would see.
//
// Results: 0 success, a negative value an error (RPT_ERR_...). Job handles
// are 0 or more and stay unique for the run. Texts are Windows-1252 byte
// strings. Used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr std::int32_t RPT_ERR_BADJOB = -1;       // no open job of that handle
constexpr std::int32_t RPT_ERR_PARAM = -3;        // a required name is empty
constexpr std::int32_t RPT_ERR_NOLANGUAGE = -101; // the resources of the language are missing
constexpr std::int32_t RPT_ERR_USER_ABORTED = -99;  // the user cancelled (never reported)
constexpr std::int32_t RPT_ERR_NOPROJECT = -10;     // the project file cannot be read
constexpr std::int32_t RPT_ERR_SYNTAX = -11;        // the project text is malformed
constexpr std::int32_t RPT_ERR_WRITE = -12;         // a file cannot be written
constexpr std::int32_t RPT_ERR_NOPRINTJOB = -13;    // no print is running on the job
constexpr std::int32_t RPT_ERR_NOTHINGPRINTED = -14; // the print ended without a single page
constexpr std::int32_t RPT_ERR_PRINTER = -15;       // the printer or the output file failed
constexpr std::int32_t RPT_ERR_NOTABLE = -16;       // a table row was printed but the project has no table
constexpr std::int32_t RPT_ERR_BADPAGE = -17;       // no page of that number
constexpr std::int32_t RPT_ERR_NODISPLAY = -18;     // a dialog of the engine needs a display
constexpr std::int32_t RPT_WRN_TABLECHANGE = -996;  // the next table of the project is due
constexpr std::int32_t RPT_WRN_PAGEFULL = -998;     // the page is full: print the data again on the next page

// Type flags of a variable or field; one type, or-ed with one place flag.
constexpr std::int32_t RPT_TYPE_RTF = 0x1000000;
constexpr std::int32_t RPT_TYPE_BOOLEAN = 0x2000000;
constexpr std::int32_t RPT_TYPE_DATE = 0x4000000;
constexpr std::int32_t RPT_TYPE_NUMBER = 0x8000000;
constexpr std::int32_t RPT_TYPE_TEXT = 0x10000000;
constexpr std::int32_t RPT_TYPE_PICTURE_FILE = 0x20000000;
constexpr std::int32_t RPT_TYPE_PICTURE_HANDLE = 0x20000004;
constexpr std::int32_t RPT_PLACE_BODY = 0x1000;
constexpr std::int32_t RPT_PLACE_HEADER = 0x2000;
constexpr std::int32_t RPT_PLACE_GROUP = 0x4000;
constexpr std::int32_t RPT_PLACE_FOOTER = 0x8000;

// Version codes of rpt_GetVersion.
constexpr std::int32_t RPT_VERSION_MINOR = 12;
constexpr std::int32_t RPT_VERSION_MAJOR = 13;

// Option text that gives a variable an alias: "alias=name".
constexpr std::int32_t RPT_OPTSTR_VARALIAS = 21;

// Opens a job for the engine language (the print layer's numbers); the new
// handle. This engine has no language-dependent resources, so it never
// answers RPT_ERR_NOLANGUAGE; callers still handle it.
std::int32_t rpt_JobOpen(std::int32_t language);
// Closes the job and forgets everything it held.
std::int32_t rpt_JobClose(std::int32_t job);
// True while the handle names an open job.
bool rpt_IsJobOpen(std::int32_t job);
// The engine's language of the job (-1 for no job).
std::int32_t rpt_GetLanguage(std::int32_t job);

// Version number for RPT_VERSION_MAJOR or RPT_VERSION_MINOR, 0 for other codes.
std::int32_t rpt_GetVersion(std::int32_t job, std::int32_t code);

// Debug output (program-wide): while on, every job call writes one line to
// standard error.
void rpt_SetDebug(bool on);
// Style of the engine's dialogs (program-wide), kept for its dialogs.
void rpt_SetDialogStyle(std::int32_t style);
std::int32_t rpt_GetDialogStyle();

// Options by number: a value and a text each. Getting an option never set
// gives 0 and the empty text.
std::int32_t rpt_SetOption(std::int32_t job, std::int32_t option, std::int32_t value);
std::int32_t rpt_GetOption(std::int32_t job, std::int32_t option, std::int32_t* value);
std::int32_t rpt_SetOptionString(std::int32_t job, std::int32_t option, const std::string& text);
std::int32_t rpt_GetOptionString(std::int32_t job, std::int32_t option, std::string* text);

// The aliases given through RPT_OPTSTR_VARALIAS, in order: "alias=name".
std::vector<std::string> rpt_GetAliases(std::int32_t job);

// Forget every variable or every field of the job.
std::int32_t rpt_ClearVariables(std::int32_t job);
std::int32_t rpt_ClearFields(std::int32_t job);
// Defines (or redefines) a variable or field with its text value and type
// flags. Names are compared exactly.
std::int32_t rpt_DefineVariable(std::int32_t job, const std::string& name, const std::string& text,
                                std::int32_t type);
std::int32_t rpt_DefineField(std::int32_t job, const std::string& name, const std::string& text,
                             std::int32_t type);

// What a job holds for one variable or field.
struct rpt_Value {
  std::string text;
  std::int32_t type = 0;
};
bool rpt_GetVariable(std::int32_t job, const std::string& name, rpt_Value* value);
// Every variable or field of the job with its value, by name.
std::vector<std::pair<std::string, rpt_Value>> rpt_ListVariables(std::int32_t job);
std::vector<std::pair<std::string, rpt_Value>> rpt_ListFields(std::int32_t job);
bool rpt_GetField(std::int32_t job, const std::string& name, rpt_Value* value);

// Tables of a list project and their relations. An empty identifier clears
// the tables and relations.
struct rpt_Table {
  std::string id;
  std::string name;
};
struct rpt_Relation {
  std::string child;
  std::string parent;
  std::string id;
  std::string name;
};
std::int32_t rpt_AddTable(std::int32_t job, const std::string& id, const std::string& name);
std::int32_t rpt_AddTableRelation(std::int32_t job, const std::string& child, const std::string& parent,
                                  const std::string& id, const std::string& name);
std::vector<rpt_Table> rpt_GetTables(std::int32_t job);
std::vector<rpt_Relation> rpt_GetRelations(std::int32_t job);

// The names the project being printed refers to; set when a print starts on
// a project (replacing the former ones). The "used" queries answer 1 for
// those names and 0 for every other, and 0 while no project is set.
std::int32_t rpt_SetProjectNames(std::int32_t job, const std::vector<std::string>& names);
std::int32_t rpt_IsVariableUsed(std::int32_t job, const std::string& name);
std::int32_t rpt_IsFieldUsed(std::int32_t job, const std::string& name);
