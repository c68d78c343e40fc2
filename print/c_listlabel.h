// The base of every printout: one object owns one report-engine job from its
// construction to its destruction, holds the names of the query and layout
// being printed and the state of the running print, and defines the values
// of the print's variables and fields.
//
// Invariants: the job is open from the constructor to the destructor unless
// opening failed (IsJobOpen); the program-wide field catalogue belongs to the
// print object that initialised last (print objects are used one at a time)
// and is freed by the destructor. A value reaches the engine only through a
// catalogue row of its name: the row's kind says variable, field, table or
// relation, its type and place letters give the engine's type flags. While
// declaring (print mode 0) every row gets its sample text; once a print has
// started (print mode 1) the real values go to the engine, and only for the
// names the layout uses.
//
// A print run (StartPrint) reads the layout from the layout store, lets the
// print class patch its project, declares the catalogue, runs the page loop
// on the report engine and sends the pages to the printer, the preview or an
// export file, with the letterhead and trailer layouts the caller names laid
// into the project first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
#include "print/c_pictinfo.h"

class Date;
class DateTime;
class Time;
class Window;
class cv2_USER;
struct t_DateTime;
struct t_KVRRKDAA;

// Print targets: 1 preview, 2 printer, 3 PDF sent by mail, 4 PDF file, 5 to 16
// export formats (string list 4976).
using enPrintTarget = std::int32_t;

// One trailer layout of a print run: its query and layout and the item of the
// report container that the trailer table follows.
struct t_LLTrailer {
  String query;
  String layout;
  String item;
};

// The state the page loop's table printing shares across its levels.
struct t_PrintTableState {
  std::int32_t Rekursionstiefe = 0;
  std::int32_t nErrorValue = 0;
  std::int32_t nReturnSet = 0;
  std::int32_t nRecNo = 1;
  bool bNextTableRecord = true;
};

class c_ListLabel {
 public:
  // Query and layout names empty.
  c_ListLabel(Window* parent, std::int32_t projectType, cv2_USER* user);
  c_ListLabel(Window* parent, const String& query, const String& layout, std::int32_t projectType,
              cv2_USER* user);
  virtual ~c_ListLabel();
  c_ListLabel(const c_ListLabel&) = delete;
  c_ListLabel& operator=(const c_ListLabel&) = delete;

  // Slot 1: one print run of the stored layout to printer, preview or export.
  virtual bool StartPrint(bool& preview, const String& query, const String& layout, std::uint32_t& recordTotal,
                          std::int32_t& boxType, std::int16_t withDialog, std::int32_t& copies,
                          const String& printerName, const std::vector<std::uint8_t>* jobSetup,
                          const char* country, const char* language, const String& letterheadQuery,
                          const String& letterheadLayout, std::vector<t_LLTrailer> trailers,
                          std::int16_t firstPage, std::int16_t lastPage);
  // Slot 2: the print run for a print target code.
  virtual bool StartExport(enPrintTarget target, bool quiet, const String& exportPath, const String& query,
                           const String& layout, std::uint32_t& recordTotal, std::int32_t& boxType,
                           std::int16_t withDialog, std::int32_t& copies, const String& printerName,
                           const std::vector<std::uint8_t>* jobSetup, const char* country, const char* language,
                           const String& letterheadQuery, const String& letterheadLayout,
                           std::vector<t_LLTrailer> trailers);
  // Slot 3: defines the variables of the next record: 0 more records, 1 the
  // last one, -1 no data.
  virtual std::int32_t GetVarSet() = 0;
  // Slot 4: a query every print class leaves answering false.
  virtual bool QueryFlag(std::int32_t argument) const;
  // Slot 5: defines the fields of the next row of the table (empty: the one
  // table): 0 row defined, 1 no more rows.
  virtual std::int32_t GetFieldSet(const String& table) = 0;
  // Slot 6: the project file after the layout was written, before the
  // variables are declared; the result is not used.
  virtual std::uint16_t ProjectHook(String projectFile) = 0;
  // Slot 7: record number * 100 / record total, 0 without a total.
  virtual std::uint32_t ProgressPercentage();
  // Slot 8: the general variables of every printout; 0 on success.
  virtual RC GetUniversalData(String layout);
  // Slot 9: declares the catalogue rows of the query to the engine with their
  // samples; 0 or a database result.
  virtual RC DeclareVariableFieldList();

  // The page loops: the older one (labels record by record, a list as one
  // table) and the one that prints a list's tables in turn. True when the
  // whole print went through; engine errors and "no data" are reported.
  bool PagePrintControl(std::uint32_t& recordTotal);
  bool PagePrintControlX(std::uint32_t& recordTotal);
  void printTable(String table, t_PrintTableState& state);
  // Copies and the page range go to the engine's print options.
  void SetPrintOptionDialog(const std::int32_t* copies);
  // True when the layout has no right or the print's user holds it; else
  // the error box (4977, 51).
  bool IsLayoutRight();
  // Opens the designer on the stored layout (existing) or a new one and
  // stores it when it was changed (a new one when the designer saved it).
  // True when an existing layout was read and the designer ended normally.
  bool StartDesigner(bool existing, const String& query, const String& layout, const char* description,
                     const char* country, const char* language);
  // Project patching before the designer and the print, on the project's
  // work file: the query and layout names as project parameters (saved only
  // when they differ); the letterhead layout's two address lines put at the
  // top of every table (the data lines of a static table, else the header
  // lines); the trailer layout's text laid into the placeholder table that
  // follows the item of the trailer entry. False when the project cannot be
  // read or written; a letterhead or trailer layout that cannot be read
  // leaves the project as it was.
  bool SetProjectParameters(bool existing, const String& projectFile);
  bool InsertBriefkopf(const String& projectFile);
  bool InsertNachsatz(const String& projectFile, const t_LLTrailer& trailer);

  // The layout row's edit mark (KDAL_KZ_BEARB), 0 without a row; the edit
  // test is that mark not being 0.
  std::int8_t Get_AccessFlag();
  // The layout's signature ("\xA9" YYMMDD of its last change "/#" and the
  // version text) and description as variables (4977/92, 93); both empty
  // without a row. 0 or the read's result.
  RC GetKDALData();
  // The layout's right into the print object (0 without a row).
  RC GetKDALRight();
  std::int16_t GetLayoutRight() const { return m_nLayoutRight; }
  bool IsLayoutEdit() { return Get_AccessFlag() != 0; }

  // Opens the job in the engine language of the code (0xFFFF: from the
  // installation's language); true when a job is open.
  bool JobOpen(std::uint16_t language);
  // The error box of a negative engine result; nothing for 0.
  static void ShowEngineError(const std::int32_t* result);

  // Definition of one catalogue row with a text value; false for a null row.
  bool DefineCatalogRow(const t_KVRRKDAA* row, const String& value, std::uint8_t deleteFlag);
  // Gives the variable its alias from the installation's alias file.
  void SetVarAlias(String name);

  // The value of the catalogue name for the current record: by name, or by
  // the resource text (list, item) as name. True when a catalogue row of the
  // name was found and defined.
  bool DefineVarField(const String& name, const String& value, std::uint8_t deleteFlag);
  bool DefineVarField(const String& name, const char* value, std::uint8_t deleteFlag);
  bool DefineVarField(const String& name, double value);
  bool DefineVarField(const String& name, long value);
  bool DefineVarField(const String& name, int value);
  bool DefineVarField(const String& name, bool value);
  bool DefineVarField(const String& name, const Time& value);
  bool DefineVarField(const String& name, const Date& value);
  bool DefineVarField(const String& name, const DateTime& value);
  bool DefineVarField(const String& name, const t_DateTime& value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, const String& value, std::uint8_t deleteFlag);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, const char* value, std::uint8_t deleteFlag);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, double value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, long value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, int value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, bool value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, const Time& value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, const Date& value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, const DateTime& value);
  bool DefineVarField(std::uint16_t list, std::uint16_t item, const t_DateTime& value);

  // Day number of a date for the engine (1601-01-01 is 2305813); 2305812 for
  // years before 1601 or after 4000.
  static std::uint32_t DateToDayNumber(const Date& date);
  static bool IsLeapYear(std::uint16_t year);
  // Letter 1 kind, 2 type, 3 place of a catalogue row; the sample of a row.
  static char GetCatalogLetter(const t_KVRRKDAA& row, int index);
  static String GetCatalogSample(const t_KVRRKDAA& row);

  // Accessors for the print run, the page loop and the print classes.
  std::int32_t GetJob() const { return m_job; }
  bool IsJobOpen() const { return m_bJobOpen != 0; }
  cv2_USER* GetUser() const { return m_pUser; }
  Window* GetParentWindow() const { return m_pParent; }
  std::int32_t GetProjectType() const { return m_nProjectType; }
  const String& GetQueryName() const { return m_sQuery; }
  const String& GetLayoutName() const { return m_sLayout; }
  void SetQueryName(const String& query) { m_sQuery = query; }
  void SetLayoutName(const String& layout) { m_sLayout = layout; }
  enPrintTarget GetPrintTarget() const { return m_printTarget; }
  void SetPrintTarget(enPrintTarget target) { m_printTarget = target; }
  const String& GetExportPath() const { return m_sExportPath; }
  void SetExportPath(const String& path) { m_sExportPath = path; }
  std::uint8_t GetExportFlag() const { return m_bExport; }
  void SetExportFlag(std::uint8_t flag) { m_bExport = flag; }
  std::uint8_t GetQuietExport() const { return m_bQuietExport; }
  void SetQuietExport(std::uint8_t flag) { m_bQuietExport = flag; }
  std::int32_t GetPrintMode() const { return m_nPrintMode; }
  void SetPrintMode(std::int32_t mode) { m_nPrintMode = mode; }
  std::uint32_t GetRecordTotal() const { return m_nRecordTotal; }
  void SetRecordTotal(std::uint32_t total) { m_nRecordTotal = total; }
  std::int32_t GetPageCounter() const { return m_nPageCounter; }
  void SetPageCounter(std::int32_t page) { m_nPageCounter = page; }
  std::int32_t GetRecordNumber() const { return m_nRecordNumber; }
  void SetRecordNumber(std::int32_t number) { m_nRecordNumber = number; }
  const String& GetVersionSuffix() const { return m_sVersionSuffix; }
  void SetVersionSuffix(const String& text) { m_sVersionSuffix = text; }
  void SetRepairNaming(std::uint8_t flag) { m_bRepairNaming = flag; }
  std::uint8_t GetRepairNaming() const { return m_bRepairNaming; }
  const String& GetPrinterFileSetting() const { return m_sPrinterFile; }
  const String& GetAliasFile() const { return m_sAliasFile; }
  const String& GetAliasSection() const { return m_sAliasSection; }
  std::uint8_t GetOldPageController() const { return m_bOldPageController; }
  const t_KVRRKDAA* GetCurrentCatalogRow() const { return m_pCurrentRow; }
  c_GrafikFileObjects& GetFieldPictureFiles() { return m_fieldFiles; }
  c_GrafikFileObjects& GetVariablePictureFiles() { return m_variableFiles; }

 private:
  void Init();
  void SetPreset();
  void JobClose();
  bool DefineByName(const String& name, const String& text, std::uint8_t deleteFlag, const char* typeWord);
  bool DefineByResource(std::uint16_t list, std::uint16_t item, const String& text, std::uint8_t deleteFlag,
                        const char* typeWord);

  std::int32_t m_job = 0;
  enPrintTarget m_printTarget = 2;
  String m_sExportPath;
  std::uint8_t m_bExport = 0;
  std::uint8_t m_bQuietExport = 0;
  c_GrafikFileObjects m_fieldFiles;
  c_GrafikFileObjects m_variableFiles;
  cv2_USER* m_pUser;
  const t_KVRRKDAA* m_pCurrentRow = nullptr;
  Window* m_pParent;
  String m_sQuery;
  String m_sLayout;
  String m_sPrinterFile;
  String m_sVersionSuffix;
  String m_sAliasSection;
  String m_sAliasFile;
  std::uint8_t m_bAliasFilePresent = 0;
  std::uint8_t m_bOldPageController = 0;
  std::int32_t m_nProjectType;
  std::uint32_t m_nRecordTotal = 0;
  std::uint8_t m_bJobOpen = 0;
  std::uint8_t m_bRepairNaming = 0;
  std::int32_t m_nEngineVersion = 0;
  std::int32_t m_nEngineSubVersion = 0;
  std::int32_t m_nPrintMode = 0;
  std::int32_t m_nPageCounter = 0;
  std::int32_t m_nRecordNumber = 0;
  std::int16_t m_nFirstPage = 1;
  std::int16_t m_nLastPage = 9999;
  std::uint8_t m_bRowPrinted = 0;
  std::int16_t m_nLayoutRight = 0;
  String m_sLetterheadQuery;
  String m_sLetterheadLayout;
  String m_sPrinterName;
  std::vector<std::uint8_t> m_jobSetup;
};

// Texts of a print target code (string list 4976: "format;name;extension").
String ll_GetPrintTargetFormat(enPrintTarget target);
String ll_GetPrintTargetName(enPrintTarget target);
String ll_GetPrintTargetExtension(enPrintTarget target);

// The first row of the program-wide field catalogue whose name (trailing
// blanks removed) equals the name, ignoring the case of letters; null when
// there is none.
const t_KVRRKDAA* ll_FindCatalogRow(const String& name);
// Number of rows in the program-wide field catalogue (0 when there is none).
std::size_t ll_CatalogSize();
// The program-wide field catalogue: made empty by every initialisation of a
// print object (replacing the one before), freed by its destructor.
void ll_CreateCatalog();
void ll_FreeCatalog();
