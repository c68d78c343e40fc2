// The report engine's print: a job prints one project at a time. The print
// object drives the page loop with the job's current variables and fields
// (rpt_job.h):
//
//   rpt_PrintStart        reads the project, declares the names it uses
//   rpt_Print             page objects: opens the first page, or the next one
//                         after a page-full answer (label and card projects:
//                         a new page for every call)
//   rpt_PrintFields       one row of the current table; RPT_WRN_PAGEFULL when
//                         it does not fit (call rpt_Print, then again)
//   rpt_PrintFieldsEnd    the table's footer lines; RPT_WRN_PAGEFULL when they
//                         do not fit, RPT_WRN_TABLECHANGE when the project's
//                         next table is due (rpt_PrintGetCurrentTable names it)
//   rpt_PrintEnd          ends the last page; RPT_ERR_NOTHINGPRINTED when the
//                         loop made no page at all
//
// The pages are kept (as drawing lists) until the next print start or the job
// closes: rpt_PrintOutput sends them to a printer (a system printer or the PDF
// printer of platform/ui), rpt_DrawPage draws one into a preview.
//
// The project (rpt_project.h) holds, at its top level:
//   [Project]     Type=List|Label|Card, PaperWidth, PaperHeight (default A4)
//   [PageHeader], [PageFooter]
//                 groups of page objects, each with an optional Condition
//   [Text], [Line], [Rectangle], [Picture]
//                 page objects (X, Y, Width, Height; a line X, Y, X2, Y2):
//                 Text with {Name} placeholders, Align 0 left 1 centre
//                 2 right, LineWrap, [Font], LineWidth, File (a picture file
//                 named by its text), Condition
//   [Table]       X, Y, Width, Height, Name, Identifier, DefaultFont/...,
//                 [Header], [Body], [Footer], each a list of [Line] blocks:
//                 [Line] { Identifier, [Columns] { [Column]... },
//                          [Options] { [LFont], LCondition } }
//                 [Column] { Text (or File: a picture cell), Width, Height,
//                            Align, VAlign, LineWrap,
//                            [Frame] { [Left] [Top] [Right] [Bottom]
//                                      { Spacing, Line, LineWidth } },
//                            [Font] { Default, FaceName, Size, Bold, Italic,
//                                     Underline, Color }, Condition }
// A table prints its header lines at the top of every page it reaches.
// Conditions: empty or True, False, Name (a value that is not empty, "0" or
// "False"), !Name, Name=Text, Name<>Text, and terms joined by " AND ". {Page} and the condition names Page and
// Page() give the page number unless the print defines Page itself. A date value
// (RPT_TYPE_DATE, a day number) prints as DD.MM.YYYY, the empty date as "".
#pragma once

#include <cstdint>
#include <string>

class Printer;

// Project types of a print start.
constexpr std::int32_t RPT_PROJECT_LABEL = 1;
constexpr std::int32_t RPT_PROJECT_LIST = 2;
constexpr std::int32_t RPT_PROJECT_CARD = 4;

// Print destinations of a print start.
constexpr std::int32_t RPT_PRINT_PRINTER = 256;
constexpr std::int32_t RPT_PRINT_PREVIEW = 512;
constexpr std::int32_t RPT_PRINT_EXPORT = 2048;

// Print options (rpt_PrintSetOption): copies, first and last page of the output.
constexpr std::int32_t RPT_PRNOPT_COPIES = 0;
constexpr std::int32_t RPT_PRNOPT_FIRSTPAGE = 5;
constexpr std::int32_t RPT_PRNOPT_LASTPAGE = 6;
// The number of page-object calls that one record makes (read only; 1).
constexpr std::int32_t RPT_PRNOPT_COUNT = 15;

// Starts a print of the project file; 0, RPT_ERR_BADJOB, RPT_ERR_NOPROJECT,
// RPT_ERR_SYNTAX (the reason in rpt_PrintGetError). The names the project
// uses become the job's project names (rpt_IsVariableUsed).
std::int32_t rpt_PrintStart(std::int32_t job, std::int32_t projectType, const std::string& projectFile,
                            std::int32_t destination);
std::int32_t rpt_Print(std::int32_t job);
std::int32_t rpt_PrintFields(std::int32_t job);
std::int32_t rpt_PrintFieldsEnd(std::int32_t job);
std::int32_t rpt_PrintGetCurrentTable(std::int32_t job, std::string* name);
std::int32_t rpt_PrintEnd(std::int32_t job);
// The German reason of the job's last failed print call ("" after success).
std::string rpt_PrintGetError(std::int32_t job);

std::int32_t rpt_PrintSetOption(std::int32_t job, std::int32_t option, std::int32_t value);
std::int32_t rpt_PrintGetOption(std::int32_t job, std::int32_t option, std::int32_t* value);
// The destination the print was started with (0 for none).
std::int32_t rpt_PrintGetDestination(std::int32_t job);

// Pages laid out by the job's last print.
std::int32_t rpt_GetPageCount(std::int32_t job);
// Draws page (from 1) on the printer's open page or preview page; 0,
// RPT_ERR_BADJOB, RPT_ERR_BADPAGE.
std::int32_t rpt_DrawPage(std::int32_t job, std::int32_t page, Printer* printer);
// Prints the pages of the first/last page options as one job on the
// printer (with its copies); 0, RPT_ERR_NOTHINGPRINTED (no page in the range),
// RPT_ERR_PRINTER (the printer's reason in rpt_PrintGetError).
std::int32_t rpt_PrintOutput(std::int32_t job, Printer* printer, const std::string& jobName);
// The same on the PDF printer into the file path (searchable text).
std::int32_t rpt_PrintToPdf(std::int32_t job, const std::string& path, const std::string& jobName);

// Forgets the print state of the job (its pages); rpt_JobClose calls it.
void rpt_PrintForget(std::int32_t job);
