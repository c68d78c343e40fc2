// Fixture of the print-layer tests: the store fixture's customer database
// with a field catalogue, a resource library with the test's own variable
// names (string list 30001), an alias file, the picture store and a print
// class that only defines what a test asks for.
#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "platform/pictures/pic_library.h"
#include "platform/report/rpt_job.h"
#include "print/c_kxform01.h"
#include "tests/store/store_testutil.h"

// Names of list 30001, by item.
constexpr std::uint16_t kNames = 30001;
enum : std::uint16_t { N_FIRMA = 1, N_DATUM, N_UHRZEIT, N_ANZAHL, N_PREIS, N_GEPRUEFT, N_SEITE, N_MARKE, N_MODELL,
                       N_UNBEKANNT, N_LEER };

class TestForm : public c_KXFORM01 {
 public:
  TestForm() : c_KXFORM01(nullptr, 3) {}
  std::int32_t GetVarSet() override { return 1; }
  std::int32_t GetFieldSet(const String&) override { return 1; }
  std::uint16_t ProjectHook(String) override { return 0; }
};

// What the job of the print object holds for a variable or field ("<none>").
inline std::string Held(const c_ListLabel& print, const char* name, bool field = false,
                        std::int32_t* type = nullptr) {
  rpt_Value v;
  const bool found = field ? rpt_GetField(print.GetJob(), name, &v) : rpt_GetVariable(print.GetJob(), name, &v);
  if (type) *type = v.type;
  return found ? v.text : "<none>";
}

class PrintTest : public StoreDbTest {
 protected:
  void SetUp() override {
    StoreDbTest::SetUp();
    // The program's resource texts and list 30001 of this test.
    const std::filesystem::path res = dir_ / "res";
    std::filesystem::create_directories(res / "strings");
    for (const auto& e : std::filesystem::directory_iterator(KX_SOURCE_DIR "/resources/kx_de/strings")) {
      std::filesystem::copy_file(e.path(), res / "strings" / e.path().filename());
    }
    std::ofstream(res / "strings" / "30001.txt")
        << "1\tFirma\n2\tDatum\n3\tUhrzeit\n4\tAnzahl\n5\tPreis\n6\tGeprueft\n7\tSeite\n8\tMarke\n9\tModell\n"
           "10\tUnbekannt\n11\tLeer\n";
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(res.string(), &error)) << error;

    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    std::memcpy(cv2_szKdbLanguage, "D  ", 4);
    cv2_sPathExe = String(dir_.string());
    cv2_sTbwinIni = String((dir_ / "TBWIN.INI").string());
    cv2_sIniFile = String((dir_ / "KVRCV2.INI").string());
    pic_SetFolders((dir_ / "BILDER").string(), (dir_ / "tmp" / "bilder").string());

    // Query AKTE (the form printer's), the common query and one of another query.
    Row("AKTE", "Firma   ", "V", "T", " ", "Muster GmbH", "Firmenname");
    Row("AKTE", "Datum", "V", "D", " ", "01.01.2024", nullptr);
    Row("AKTE", "Uhrzeit", "V", "T", " ", "12:00:00", nullptr);
    Row("AKTE", "Anzahl", "V", "N", " ", "1", nullptr);
    Row("AKTE", "Preis", "V", "T", " ", "12,50|FNR", nullptr);
    Row("AKTE", "Geprueft", "V", "B", " ", "1", nullptr);
    Row("ALLGEMEIN", "Seite", "V", "N", " ", "1", nullptr);
    Row("AKTE", "Marke", "V", "T", " ", "Marke", nullptr);
    Row("AKTE", "Modell", "V", "T", " ", "Modell", nullptr);
    Row("AKTE", "Leer", " ", "T", " ", "", nullptr);
    Row("AKTE", "Positionen", "X", " ", " ", nullptr, "Positionen der Akte");
    Row("AKTE", "@Teile", "Y", " ", " ", nullptr, "Positionen");
    Row("AKTE", "Zubehoer", "Y", " ", " ", nullptr, "Positionen");
    Row("ANDERE", "Fremd", "V", "T", " ", "x", nullptr);
    for (int i = 1; i <= 9; ++i) Row("AKTE", ("Fahrzeugbild" + std::to_string(i)).c_str(), "V", "Z", " ", "", nullptr);
  }

  void TearDown() override {
    pic_SetFolders("", "");
    StoreDbTest::TearDown();
  }

  // One catalogue row; a null sample or description is NULL.
  void Row(const char* query, const char* name, const char* kind, const char* type, const char* place,
           const char* sample, const char* description) {
    auto literal = [](const char* text) { return text ? "'" + std::string(text) + "'" : std::string("NULL"); };
    Exec(db_, "INSERT INTO KVRRKDAA VALUES ('" + std::string(query) + "', '" + name + "', " + literal(description) +
                  ", 'D  ', 'D  ', '" + kind + "', '" + type + "', '" + place + "', " + literal(sample) + ")");
  }

  // A form printer whose catalogue is declared and whose print has started
  // on a project that uses the names given.
  static void StartPrinting(c_ListLabel& print, const std::vector<std::string>& used) {
    ASSERT_EQ(print.DeclareVariableFieldList(), RC_OK);
    print.SetPrintMode(1);
    ASSERT_EQ(rpt_SetProjectNames(print.GetJob(), used), 0);
  }
};
